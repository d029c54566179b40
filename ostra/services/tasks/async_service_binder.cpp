/*
 * Turns an implementation of the tasks service into an interface that a provider can invoke.
 * BindImplementation asks three builders for one method signal each and groups the signals under
 * the service's identifier. Each builder wraps a member function in a closure that spreads the
 * input record into separate arguments, and BuildSignal joins that closure to the operation's
 * descriptor and the localizer. Binding runs no operation: a closure runs when a call arrives, and
 * it shares ownership of the implementation so that the object is still there by then.
 */
#include "ostra/services/tasks/async_service_binder.hpp"

#include <cassert>
#include <list>

#include <kestro/core/interface_identifier.hpp>

#include "ostra/services/method_builder.hpp"
#include "ostra/types/method_descriptors.hpp"
#include "ostra/types/tasks/method_inputs.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {
namespace {

using ::Kestro::AsyncResult;
using ::Kestro::AsyncResultTerminateCbPolicy;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Provider::AsyncApiMethodSignal;

using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;

// The resource that tasks "get" and "cancel" work on, as the framework names it.
std::string TaskResourceId(const std::string& task) { return "com.tarnwick.ostra.task." + task; }

// The signal of one tasks operation, reading its input as the descriptor's record.
template <class Descriptor, class T, class Closure>
std::shared_ptr<AsyncApiMethodSignal> BuildSignal(
    const Closure& invoke, const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  // T must be the value type of the result handle that the closure takes, such as TasksMap for
  // "list"; the record type comes from the descriptor.
  return ::Kestro::Provider::BuildMethodSignal<Descriptor, T, typename Descriptor::Input>(
      invoke, localizer);
}

}  // namespace

std::shared_ptr<::Kestro::Provider::AsyncApiInterface> AsyncServiceBinder::BindImplementation(
    const std::shared_ptr<AsyncServiceInterface>& implementation) {
  // Made anew for each binding, so two interfaces bound this way do not share a localizer.
  return BindImplementation(implementation, std::make_shared<::Kestro::L10n::Localizer>());
}

std::shared_ptr<::Kestro::Provider::AsyncApiInterface> AsyncServiceBinder::BindImplementation(
    const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  // Checked at binding time because the closures dereference the pointer only when a call arrives,
  // far from the code that passed it.
  assert(implementation && "a tasks binding needs an implementation");
  const std::shared_ptr<const ::Kestro::Core::InterfaceIdentifier> identifier(
      new ::Kestro::Core::InterfaceIdentifier("com.tarnwick.ostra.tasks"));
  // Each builder's Method type spells out the full signature, so a change to an operation's
  // parameters in the service interface stops the build here.
  const ::Kestro::Provider::AsyncApiInterface::Methods methods{
      AsyncServiceBinderHelper::GetMethodBuilder()(&AsyncServiceInterface::Get, implementation,
                                                   localizer),
      AsyncServiceBinderHelper::ListMethodBuilder()(&AsyncServiceInterface::List, implementation,
                                                    localizer),
      AsyncServiceBinderHelper::CancelMethodBuilder()(&AsyncServiceInterface::Cancel,
                                                      implementation, localizer)};
  return ::Kestro::Provider::AsyncApiInterface::GetInstance(identifier, methods);
}

// The class has no data members, so there is nothing to assign and self-assignment needs no
// special case. The same holds for the three builders below.
AsyncServiceBinder& AsyncServiceBinder::operator=(const AsyncServiceBinder& /*other*/) {
  return *this;
}
AsyncServiceBinder& AsyncServiceBinder::operator=(AsyncServiceBinder&& /*other*/) noexcept {
  return *this;
}

namespace AsyncServiceBinderHelper {

// The closure captures the member pointer and the implementation by value, since it outlives both
// this call and the builder.
std::shared_ptr<AsyncApiMethodSignal> GetMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  // Repeated in each builder because they can be called directly, without BindImplementation.
  assert(implementation && "a tasks binding needs an implementation");
  using Result = AsyncResult<std::shared_ptr<const Task::Info>, AsyncResultTerminateCbPolicy>;
  // The resource identifier is set once the result handle exists and before the
  // implementation runs.
  const auto invoke = [method, implementation](const GetMethod::Input& input,
                                               const std::shared_ptr<AsyncActivation>& activation,
                                               const Result& result) {
    // For task "42" the identifier becomes "com.tarnwick.ostra.task.42". The activation is
    // dereferenced unchecked, so the signal must supply one.
    activation->resourceId(TaskResourceId(input.task));
    ((*implementation).*method)(input.task, input.spec, activation, result);
  };
  return BuildSignal<GetMethod, std::shared_ptr<const Task::Info>>(invoke, localizer);
}
GetMethodBuilder& GetMethodBuilder::operator=(const GetMethodBuilder& /*other*/) { return *this; }
GetMethodBuilder& GetMethodBuilder::operator=(GetMethodBuilder&& /*other*/) noexcept {
  return *this;
}

// Leaves the activation's resource identifier as it came, since a listing has no single task to
// name.
std::shared_ptr<AsyncApiMethodSignal> ListMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  assert(implementation && "a tasks binding needs an implementation");
  using Result = AsyncResult<TasksMap, AsyncResultTerminateCbPolicy>;
  // Both specs are optional and are passed on as received, so the implementation has to deal with
  // absent ones.
  const auto invoke = [method, implementation](const ListMethod::Input& input,
                                               const std::shared_ptr<AsyncActivation>& activation,
                                               const Result& result) {
    ((*implementation).*method)(input.filterSpec, input.resultSpec, activation, result);
  };
  return BuildSignal<ListMethod, TasksMap>(invoke, localizer);
}
ListMethodBuilder& ListMethodBuilder::operator=(const ListMethodBuilder& /*other*/) {
  return *this;
}
ListMethodBuilder& ListMethodBuilder::operator=(ListMethodBuilder&& /*other*/) noexcept {
  return *this;
}

// Success carries no data, hence the Void result; the closure passes on just the task identifier,
// the activation and the handle.
std::shared_ptr<AsyncApiMethodSignal> CancelMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  assert(implementation && "a tasks binding needs an implementation");
  using Result = AsyncResult<::Kestro::Void, AsyncResultTerminateCbPolicy>;
  const auto invoke = [method, implementation](const CancelMethod::Input& input,
                                               const std::shared_ptr<AsyncActivation>& activation,
                                               const Result& result) {
    // Built by the same function as for "get", so both operations name the same resource for the
    // same task.
    activation->resourceId(TaskResourceId(input.task));
    ((*implementation).*method)(input.task, activation, result);
  };
  return BuildSignal<CancelMethod, ::Kestro::Void>(invoke, localizer);
}
CancelMethodBuilder& CancelMethodBuilder::operator=(const CancelMethodBuilder& /*other*/) {
  return *this;
}
CancelMethodBuilder& CancelMethodBuilder::operator=(CancelMethodBuilder&& /*other*/) noexcept {
  return *this;
}

}  // namespace AsyncServiceBinderHelper

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
