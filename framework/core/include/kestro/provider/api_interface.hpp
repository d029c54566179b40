// A provider interface: one service's operations, as the framework dispatches to them.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <kestro/core/interface_identifier.hpp>
#include <kestro/core_export.hpp>
#include <kestro/provider/api_method.hpp>

namespace Kestro {
namespace Provider {

// The service identifier and the methods, in the order given. Immutable once made, so
// one interface may be dispatched to from any number of threads; it keeps its methods
// (and through them the implementation) alive.
class KESTRO_CORE_EXPORT AsyncApiInterface {
 public:
  using Methods = std::list<std::shared_ptr<const AsyncApiMethod>>;

  // A new interface; null entries of methods are kept in the list but never found by
  // name.
  static std::shared_ptr<AsyncApiInterface> GetInstance(
      const std::shared_ptr<const Core::InterfaceIdentifier>& identifier, const Methods& methods);

  AsyncApiInterface(const std::shared_ptr<const Core::InterfaceIdentifier>& identifier,
                    const Methods& methods);
  AsyncApiInterface(const AsyncApiInterface&) = delete;
  AsyncApiInterface& operator=(const AsyncApiInterface&) = delete;
  ~AsyncApiInterface();

  const std::shared_ptr<const Core::InterfaceIdentifier>& identifier() const { return identifier_; }
  const Methods& methods() const { return methods_; }

  // The first method whose methodName is name; null when there is none.
  std::shared_ptr<const AsyncApiMethod> method(const std::string& name) const;

 private:
  std::shared_ptr<const Core::InterfaceIdentifier> identifier_;
  Methods methods_;
};

}  // namespace Provider
}  // namespace Kestro
