#include "ostra/services/tasks/async_service_stub.hpp"

#include <string>

#include <kestro/data/type_info.hpp>
#include <kestro/no_destructor.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/stub_call.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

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
// may have destroyed it by then. The records copy the arguments (one more reference for
// the specifications) and hold no unknown fields.
void AsyncServiceStub::Get(
    const std::string& task, const ::Kestro::OptionalPtr<const GetSpec>& spec,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<std::shared_ptr<const Task::Info>,
                                ::Kestro::AsyncResultTerminateCbPolicy>& result) {
  const GetMethod::Input input(task, spec);
  invokeGet(input, activation, result, apiStub_);
}

void AsyncServiceStub::List(
    const ::Kestro::OptionalPtr<const FilterSpec>& filterSpec,
    const ::Kestro::OptionalPtr<const GetSpec>& resultSpec,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<TasksMap, ::Kestro::AsyncResultTerminateCbPolicy>& result) {
  const ListMethod::Input input(filterSpec, resultSpec);
  invokeList(input, activation, result, apiStub_);
}

void AsyncServiceStub::Cancel(
    const std::string& task, const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>& result) {
  const CancelMethod::Input input(task);
  invokeCancel(input, activation, result, apiStub_);
}

void AsyncServiceStub::invokeGet(
    const GetMethod::Input& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<std::shared_ptr<const Task::Info>,
                                ::Kestro::AsyncResultTerminateCbPolicy>& result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), GetMethod::methodName(), input, activation, result,
                          apiStub);
}

void AsyncServiceStub::invokeList(
    const ListMethod::Input& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<TasksMap, ::Kestro::AsyncResultTerminateCbPolicy>& result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), ListMethod::methodName(), input, activation, result,
                          apiStub);
}

void AsyncServiceStub::invokeCancel(
    const CancelMethod::Input& input,
    const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
    const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>& result,
    const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub) {
  detail::InvokeOperation(ServiceName(), CancelMethod::methodName(), input, activation, result,
                          apiStub);
}

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
