// The framework's API stub: the client side's handle on an API provider.
#pragma once

#include <memory>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_provider.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Stub {

// Holds, in this order, the API provider and the default activation, both shared for the
// stub's whole life. Immutable after construction, so client stubs on several threads may
// invoke through one API stub at once.
class KESTRO_CORE_EXPORT AsyncApiStub {
 public:
  // A new API stub over provider. Without a default activation, a new one is made with
  // AsyncActivation::GetInstance().
  static std::shared_ptr<AsyncApiStub> GetInstance(
      const std::shared_ptr<Core::AsyncApiProvider>& provider);
  static std::shared_ptr<AsyncApiStub> GetInstance(
      const std::shared_ptr<Core::AsyncApiProvider>& provider,
      const std::shared_ptr<Core::AsyncActivation>& defaultActivation);

  AsyncApiStub(const std::shared_ptr<Core::AsyncApiProvider>& provider,
               const std::shared_ptr<Core::AsyncActivation>& defaultActivation);
  AsyncApiStub(const AsyncApiStub&) = delete;
  AsyncApiStub& operator=(const AsyncApiStub&) = delete;
  ~AsyncApiStub();

  const std::shared_ptr<Core::AsyncApiProvider>& apiProvider() const { return provider_; }
  const std::shared_ptr<Core::AsyncActivation>& defaultActivation() const {
    return defaultActivation_;
  }

  // Invokes the operation on the provider. A null activation is replaced for this call by
  // a Dup of the default activation (or by a new activation when the stub holds none); a
  // non-null activation is passed on as the same object. Without a provider the call is
  // answered at once with an internal-server error ("kestro.stub.no.provider").
  // Exceptions of the provider and of result pass through.
  void Invoke(const std::shared_ptr<const Core::MethodIdentifier>& method,
              const std::shared_ptr<const Data::DataValue>& input,
              const std::shared_ptr<Core::AsyncActivation>& activation,
              const Core::AsyncApiResultCb& result) const;

 private:
  std::shared_ptr<Core::AsyncApiProvider> provider_;
  std::shared_ptr<Core::AsyncActivation> defaultActivation_;
};

}  // namespace Stub
}  // namespace Kestro
