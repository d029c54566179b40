// The API provider: what the framework's client side invokes operations on.
#pragma once

#include <list>
#include <memory>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Core {

// Abstract. The order of the virtual operations is fixed: Invoke is the second one.
class KESTRO_CORE_EXPORT AsyncApiProvider {
 public:
  AsyncApiProvider() = default;
  AsyncApiProvider(const AsyncApiProvider&) = delete;
  AsyncApiProvider& operator=(const AsyncApiProvider&) = delete;

  // The services that the provider offers at the moment of the call.
  virtual std::list<std::shared_ptr<const InterfaceIdentifier>> GetInterfaceIdentifiers() const = 0;

  // Starts one call of the operation that method names, with the input value and the
  // activation of the call, and answers through result, at once or later, any number of
  // progress updates and then one final method result. An implementation that answers
  // after returning keeps its own copy of result. A call that the provider cannot serve
  // (unknown service or operation) is answered with a failed result before Invoke
  // returns; it is never reported by an exception.
  virtual void Invoke(const std::shared_ptr<const MethodIdentifier>& method,
                      const std::shared_ptr<const Data::DataValue>& input,
                      const std::shared_ptr<AsyncActivation>& activation,
                      const AsyncApiResultCb& result) = 0;

  virtual ~AsyncApiProvider();
};

}  // namespace Core
}  // namespace Kestro
