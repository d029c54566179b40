#include "kestro/stub/api_stub.hpp"

#include <list>

#include <kestro/core/error_types.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Stub {

std::shared_ptr<AsyncApiStub> AsyncApiStub::GetInstance(
    const std::shared_ptr<Core::AsyncApiProvider>& provider) {
  return GetInstance(provider, Core::AsyncActivation::GetInstance());
}

std::shared_ptr<AsyncApiStub> AsyncApiStub::GetInstance(
    const std::shared_ptr<Core::AsyncApiProvider>& provider,
    const std::shared_ptr<Core::AsyncActivation>& defaultActivation) {
  return std::make_shared<AsyncApiStub>(provider, defaultActivation);
}

// Makes the answer that a client hears when its own cannot be read for want of memory now,
// so that no answer has to.
AsyncApiStub::AsyncApiStub(const std::shared_ptr<Core::AsyncApiProvider>& provider,
                           const std::shared_ptr<Core::AsyncActivation>& defaultActivation)
    : provider_(provider), defaultActivation_(defaultActivation) {
  static_cast<void>(Core::MethodResult::GetReservedErrorInstance());
}

AsyncApiStub::~AsyncApiStub() = default;

void AsyncApiStub::Invoke(const std::shared_ptr<const Core::MethodIdentifier>& method,
                          const std::shared_ptr<const Data::DataValue>& input,
                          const std::shared_ptr<Core::AsyncActivation>& activation,
                          const Core::AsyncApiResultCb& result) const {
  std::shared_ptr<Core::AsyncActivation> callActivation = activation;
  if (!callActivation) {
    callActivation =
        defaultActivation_ ? defaultActivation_->Dup() : Core::AsyncActivation::GetInstance();
  }
  if (!provider_) {
    const std::list<BaseMessage> messages{CoreMessage("kestro.stub.no.provider")};
    result(Core::MethodResult::GetErrorInstance(
               Data::ErrorValue::GetInstance(Core::kInternalServerError, messages)),
           Progress::complete(), Core::AsyncApiResultCb::Continuation());
    return;
  }
  // The call holds the provider: a callback that releases the last reference to this API
  // stub during a synchronous answer must not destroy the provider inside its Invoke.
  const std::shared_ptr<Core::AsyncApiProvider> provider = provider_;
  provider->Invoke(method, input, callActivation, result);
}

}  // namespace Stub
}  // namespace Kestro
