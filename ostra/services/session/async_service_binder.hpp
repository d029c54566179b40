// SessionSvc::AsyncServiceBinder: exposes a host's implementation of the session service
// as a provider interface that the framework can invoke.
//
//   auto iface = SessionSvc::AsyncServiceBinder::BindImplementation(implementation);
//   provider->Register(iface);   // Kestro::Provider::LocalApiProvider, say
//
// The interface holds one method signal per operation ("create", "delete", "get", in this
// order). Each signal checks the input against the operation's input definition, gives
// the activation the binding's localizer, hands the call to the implementation, and checks
// what the implementation delivers against the output and error definitions before it
// answers the framework (ostra/services/method_signal.hpp, input_filter.hpp,
// result_filter.hpp).
//
// Ownership: every signal holds the implementation and the localizer; the interface,
// and every call that is still pending, keeps them alive. The binder keeps nothing; every
// call builds everything afresh and registers nothing.
//
// The implementation must not be null (asserted in debug builds).
#pragma once

#include <memory>

#include <kestro/core/activation.hpp>
#include <kestro/l10n.hpp>
#include <kestro/provider/api_interface.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/services/method_signal.hpp"
#include "ostra/services/session/async_service_interface.hpp"
#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

class OSTRA_EXPORT AsyncServiceBinder {
 public:
  // With a new default localizer, shared by the interface's signals.
  static std::shared_ptr<::Kestro::Provider::AsyncApiInterface> BindImplementation(
      const std::shared_ptr<AsyncServiceInterface>& implementation);
  // With the given localizer, which the signals give every call's activation; a null one
  // is passed on as it is.
  static std::shared_ptr<::Kestro::Provider::AsyncApiInterface> BindImplementation(
      const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);

  AsyncServiceBinder() = default;
  AsyncServiceBinder(const AsyncServiceBinder&) = default;
  AsyncServiceBinder& operator=(const AsyncServiceBinder& other);
  AsyncServiceBinder& operator=(AsyncServiceBinder&& other) noexcept;
};

// The method builders: each makes the signal of one operation, connected to an input
// filter that calls the given member function on the implementation.
namespace AsyncServiceBinderHelper {

struct OSTRA_EXPORT CreateMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>&);

  CreateMethodBuilder() = default;
  CreateMethodBuilder(const CreateMethodBuilder&) = default;
  CreateMethodBuilder& operator=(const CreateMethodBuilder& other);
  CreateMethodBuilder& operator=(CreateMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

struct OSTRA_EXPORT DeleteMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>&);

  DeleteMethodBuilder() = default;
  DeleteMethodBuilder(const DeleteMethodBuilder&) = default;
  DeleteMethodBuilder& operator=(const DeleteMethodBuilder& other);
  DeleteMethodBuilder& operator=(DeleteMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

struct OSTRA_EXPORT GetMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                  ::Kestro::AsyncResultTerminateCbPolicy>&);

  GetMethodBuilder() = default;
  GetMethodBuilder(const GetMethodBuilder&) = default;
  GetMethodBuilder& operator=(const GetMethodBuilder& other);
  GetMethodBuilder& operator=(GetMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

}  // namespace AsyncServiceBinderHelper

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
