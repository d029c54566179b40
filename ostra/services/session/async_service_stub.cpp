#include "ostra/services/session/async_service_stub.hpp"

#include <string>

#include <kestro/data/type_info.hpp>
#include <kestro/no_destructor.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/stub_call.hpp"
#include "ostra/types/method_descriptors.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

namespace {

// Made once: every call routine names the service, and each call's interface identifier
// copies it. Never destroyed, so a host's static client may still call at exit.
const std::string& ServiceName() {
  static const ::Kestro::detail::NoDestructor<std::string> name(
      ::Kestro::Data::TypeInfo<AsyncServiceInterface>::name());
  return *name;
}

}  // namespace

AsyncServiceStub::AsyncServiceStub(const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub)
    : apiStub_(apiStub) {}

AsyncServiceStub::AsyncServiceStub(const AsyncServiceStub& other) = default;
AsyncServiceStub::AsyncServiceStub(AsyncServiceStub&& other) noexcept = default;
AsyncServiceStub& AsyncServiceStub::operator=(const AsyncServiceStub& other) = default;
AsyncServiceStub& AsyncServiceStub::operator=(AsyncServiceStub&& other) noexcept = default;

// Out of line so that the virtual table lives in the library.
AsyncServiceStub::~AsyncServiceStub() = default;

std::shared_ptr<AsyncServiceStub> AsyncServiceStub::GetInstance(
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  return std::make_shared<AsyncServiceStub>(apiStub);
}

std::shared_ptr<const ::Kestro::Stub::AsyncApiStub> AsyncServiceStub::apiStub() const {
  return apiStub_;
}

// The operations touch nothing of the stub after the call routine returns: a callback
// may have destroyed it by then.
void AsyncServiceStub::Create(
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>&
        result) {
  const ::Kestro::OperationInput input;
  invokeCreate(input, activation, result, apiStub_);
}

void AsyncServiceStub::Delete(
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>& result) {
  const ::Kestro::OperationInput input;
  invokeDelete(input, activation, result, apiStub_);
}

void AsyncServiceStub::Get(
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                ::Kestro::AsyncResultTerminateCbPolicy>& result) {
  const ::Kestro::OperationInput input;
  invokeGet(input, activation, result, apiStub_);
}

void AsyncServiceStub::invokeCreate(
    const ::Kestro::OperationInput& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>&
        result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), CreateMethod::methodName(), input, activation, result,
                          apiStub);
}

void AsyncServiceStub::invokeDelete(
    const ::Kestro::OperationInput& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>& result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), DeleteMethod::methodName(), input, activation, result,
                          apiStub);
}

void AsyncServiceStub::invokeGet(
    const ::Kestro::OperationInput& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                ::Kestro::AsyncResultTerminateCbPolicy>& result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), GetMethod::methodName(), input, activation, result,
                          apiStub);
}

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
