// TasksSvc::AsyncServiceBinder: exposes a host's implementation of the tasks service as a
// provider interface that the framework can invoke.
//
//   auto iface = TasksSvc::AsyncServiceBinder::BindImplementation(implementation);
//   provider->Register(iface);   // Kestro::Provider::LocalApiProvider, say
//
// The interface holds one method signal per operation ("get", "list", "cancel", in this
// order). Each signal checks the input against the operation's input definition,
// converts it into the operation's input record and validates that record; input that
// fails is answered with an invalid-argument error and never reaches the implementation.
// For "get" and "cancel" the activation's resource identifier becomes
// "com.tarnwick.ostra.task." followed by the task identifier before the implementation
// runs. What the implementation delivers is checked against the output and error
// definitions before the framework hears it (ostra/services/method_signal.hpp,
// input_filter.hpp, result_filter.hpp).
//
// Ownership: every signal holds the implementation and the localizer; the interface,
// and every call that is still pending, keeps them alive. The binder keeps nothing; every
// call builds everything afresh and registers nothing.
//
// The implementation must not be null (asserted in debug builds).
#pragma once

#include <map>
#include <memory>
#include <string>

#include <kestro/core/activation.hpp>
#include <kestro/l10n.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/provider/api_interface.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/services/method_signal.hpp"
#include "ostra/services/tasks/async_service_interface.hpp"
#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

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

struct OSTRA_EXPORT GetMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const std::string&, const ::Kestro::OptionalPtr<const GetSpec>&,
      const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<std::shared_ptr<const Task::Info>,
                                  ::Kestro::AsyncResultTerminateCbPolicy>&);

  GetMethodBuilder() = default;
  GetMethodBuilder(const GetMethodBuilder&) = default;
  GetMethodBuilder& operator=(const GetMethodBuilder& other);
  GetMethodBuilder& operator=(GetMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

struct OSTRA_EXPORT ListMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const ::Kestro::OptionalPtr<const FilterSpec>&, const ::Kestro::OptionalPtr<const GetSpec>&,
      const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<std::map<std::string, std::shared_ptr<const Task::Info>>,
                                  ::Kestro::AsyncResultTerminateCbPolicy>&);

  ListMethodBuilder() = default;
  ListMethodBuilder(const ListMethodBuilder&) = default;
  ListMethodBuilder& operator=(const ListMethodBuilder& other);
  ListMethodBuilder& operator=(ListMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

struct OSTRA_EXPORT CancelMethodBuilder {
  using Method = void (AsyncServiceInterface::*)(
      const std::string&, const std::shared_ptr<::Kestro::Core::AsyncActivation>&,
      const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>&);

  CancelMethodBuilder() = default;
  CancelMethodBuilder(const CancelMethodBuilder&) = default;
  CancelMethodBuilder& operator=(const CancelMethodBuilder& other);
  CancelMethodBuilder& operator=(CancelMethodBuilder&& other) noexcept;

  std::shared_ptr<::Kestro::Provider::AsyncApiMethodSignal> operator()(
      Method method, const std::shared_ptr<AsyncServiceInterface>& implementation,
      const std::shared_ptr<::Kestro::L10n::Localizer>& localizer);
};

}  // namespace AsyncServiceBinderHelper

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
