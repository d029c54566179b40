/*
 * Binds an implementation of the session interface to the provider framework. Each operation has a
 * builder that joins a method descriptor to a member function pointer; the builders meet in one
 * template, which wraps pointer and implementation in a callable and has a method signal built
 * around it. The binder gathers the three signals under the session interface's identifier.
 * Implementation and localizer are shared by the signals, and each callable owns a share of the
 * implementation.
 */
#include "ostra/services/session/async_service_binder.hpp"

#include <cassert>
#include <list>
#include <string>

#include <kestro/core/interface_identifier.hpp>

#include "ostra/services/method_builder.hpp"
#include "ostra/types/method_descriptors.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {
namespace {

using ::Kestro::AsyncResult;
using ::Kestro::AsyncResultTerminateCbPolicy;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Provider::AsyncApiMethodSignal;

// Fixes the shape of a session operation: an activation and a result handle, no parameters.
// BuildSignal deduces T from it, so callers name only the descriptor.
template <class T>
using Method = void (AsyncServiceInterface::*)(const std::shared_ptr<AsyncActivation>&,
                                               const AsyncResult<T, AsyncResultTerminateCbPolicy>&);

// The signal of one session operation. The session operations take no parameters: their
// input record is the framework's generic operation input, which carries nothing on.
template <class Descriptor, class T>
std::shared_ptr<AsyncApiMethodSignal> BuildSignal(
    Method<T> method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  assert(implementation && "a session binding needs an implementation");
  // Captures by value, because the callable is meant to run after this function's reference
  // parameters are gone. The result handle goes on unchanged, leaving it to the implementation
  // when to answer.
  const auto invoke = [method, implementation](
                          const ::Kestro::OperationInput& /*input*/,
                          const std::shared_ptr<AsyncActivation>& activation,
                          const AsyncResult<T, AsyncResultTerminateCbPolicy>& result) {
    ((*implementation).*method)(activation, result);
  };
  return ::Kestro::Provider::BuildMethodSignal<Descriptor, T, ::Kestro::OperationInput>(invoke,
                                                                                        localizer);
}

}  // namespace

// Makes one default localizer, which all three signals then share.
std::shared_ptr<::Kestro::Provider::AsyncApiInterface> AsyncServiceBinder::BindImplementation(
    const std::shared_ptr<AsyncServiceInterface>& implementation) {
  return BindImplementation(implementation, std::make_shared<::Kestro::L10n::Localizer>());
}

std::shared_ptr<::Kestro::Provider::AsyncApiInterface> AsyncServiceBinder::BindImplementation(
    const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  assert(implementation && "a session binding needs an implementation");
  const std::shared_ptr<const ::Kestro::Core::InterfaceIdentifier> identifier(
      new ::Kestro::Core::InterfaceIdentifier("com.tarnwick.ostra.session"));
  // The builder decides the descriptor and the pointer decides what runs, so the two in each entry
  // must name the same operation. An operation added to the interface needs its own entry here to
  // be bound.
  const ::Kestro::Provider::AsyncApiInterface::Methods methods{
      AsyncServiceBinderHelper::CreateMethodBuilder()(&AsyncServiceInterface::Create,
                                                      implementation, localizer),
      AsyncServiceBinderHelper::DeleteMethodBuilder()(&AsyncServiceInterface::Delete,
                                                      implementation, localizer),
      AsyncServiceBinderHelper::GetMethodBuilder()(&AsyncServiceInterface::Get, implementation,
                                                   localizer)};
  return ::Kestro::Provider::AsyncApiInterface::GetInstance(identifier, methods);
}

// Assignment carries nothing over and leaves the target as it was. A data member added to the
// class would have to be handled here and in the move form.
AsyncServiceBinder& AsyncServiceBinder::operator=(const AsyncServiceBinder& /*other*/) {
  return *this;
}
AsyncServiceBinder& AsyncServiceBinder::operator=(AsyncServiceBinder&& /*other*/) noexcept {
  return *this;
}

namespace AsyncServiceBinderHelper {

// The descriptor is given explicitly and the result type follows from the method pointer. The
// delete and get builders differ from this one only in their descriptor.
std::shared_ptr<AsyncApiMethodSignal> CreateMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  return BuildSignal<CreateMethod>(method, implementation, localizer);
}
CreateMethodBuilder& CreateMethodBuilder::operator=(const CreateMethodBuilder& /*other*/) {
  return *this;
}
CreateMethodBuilder& CreateMethodBuilder::operator=(CreateMethodBuilder&& /*other*/) noexcept {
  return *this;
}

std::shared_ptr<AsyncApiMethodSignal> DeleteMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  return BuildSignal<DeleteMethod>(method, implementation, localizer);
}
DeleteMethodBuilder& DeleteMethodBuilder::operator=(const DeleteMethodBuilder& /*other*/) {
  return *this;
}
DeleteMethodBuilder& DeleteMethodBuilder::operator=(DeleteMethodBuilder&& /*other*/) noexcept {
  return *this;
}

std::shared_ptr<AsyncApiMethodSignal> GetMethodBuilder::operator()(
    Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
    const std::shared_ptr<::Kestro::L10n::Localizer>& localizer) {
  return BuildSignal<GetMethod>(method, implementation, localizer);
}
GetMethodBuilder& GetMethodBuilder::operator=(const GetMethodBuilder& /*other*/) { return *this; }
GetMethodBuilder& GetMethodBuilder::operator=(GetMethodBuilder&& /*other*/) noexcept {
  return *this;
}

}  // namespace AsyncServiceBinderHelper

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
