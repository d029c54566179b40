/*
 * Answers a framework call on one provider operation by checking both what goes in and what comes
 * out. Invoke refuses a call by itself when there is no handler or the input fails its definition;
 * otherwise it wraps the framework's callback in a result check and hands that to the handler.
 * Deliveries from the implementation then run through the check's call operator, which compares
 * them with the signal's definitions and closes the check through Exchange on a final one. A
 * continuation that comes with a value is wrapped too, so the next result meets a check of its
 * own.
 */
#include "ostra/services/method_signal.hpp"

#include <new>

#include <kestro/core/error_types.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/provider/api_method_helper.hpp>

namespace Kestro {
namespace Provider {

using Core::AsyncApiResultCb;

std::shared_ptr<AsyncApiMethodSignal> AsyncApiMethodSignal::GetInstance(
    const std::string& name, const DefinitionPtr& inputDefinition,
    const DefinitionPtr& outputDefinition, const DefinitionList& errorDefinitions,
    const std::shared_ptr<L10n::Localizer>& localizer) {
  // The result checks' answer when memory runs out, made now so that no call has to.
  static_cast<void>(Core::MethodResult::GetReservedErrorInstance());
  // Owned from the start, which links the weak self-reference that Invoke relies on.
  return std::shared_ptr<AsyncApiMethodSignal>(new AsyncApiMethodSignal(
      name, inputDefinition, outputDefinition, errorDefinitions, localizer));
}

AsyncApiMethodSignal::AsyncApiMethodSignal(const std::string& name,
                                           const DefinitionPtr& inputDefinition,
                                           const DefinitionPtr& outputDefinition,
                                           const DefinitionList& errorDefinitions,
                                           const std::shared_ptr<L10n::Localizer>& localizer)
    : name_(name),
      inputDefinition_(inputDefinition),
      outputDefinition_(outputDefinition),
      errorDefinitions_(errorDefinitions),
      localizer_(localizer) {}

AsyncApiMethodSignal::~AsyncApiMethodSignal() = default;

const std::string& AsyncApiMethodSignal::methodName() const { return name_; }

std::shared_ptr<Core::MethodDefinition> AsyncApiMethodSignal::definition(
    const std::shared_ptr<const Core::InterfaceIdentifier>& interfaceIdentifier) const {
  const std::shared_ptr<const Core::MethodIdentifier> identifier =
      Core::MethodIdentifier::GetInstance(interfaceIdentifier, name_);
  return Core::MethodDefinition::GetInstance(identifier, inputDefinition_, outputDefinition_);
}

AsyncApiMethodSignal::DefinitionPtr AsyncApiMethodSignal::inputDefinition() const {
  return inputDefinition_;
}

AsyncApiMethodSignal::DefinitionPtr AsyncApiMethodSignal::outputDefinition() const {
  return outputDefinition_;
}

const AsyncApiMethodSignal::DefinitionList& AsyncApiMethodSignal::errorDefinitions() const {
  return errorDefinitions_;
}

// Chosen for a non-const signal and returns a copy, so changes to the returned list do not reach
// the result checks.
AsyncApiMethodSignal::DefinitionList AsyncApiMethodSignal::errorDefinitions() {
  return errorDefinitions_;
}

void AsyncApiMethodSignal::Invoke(const std::shared_ptr<const Data::DataValue>& input,
                                  const std::shared_ptr<Core::AsyncActivation>& activation,
                                  const AsyncApiResultCb& result) const {
  // Comes before the look at the input, so a signal without a handler gives this answer even for a
  // null input.
  if (!handler_) {
    const std::list<BaseMessage> messages{
        Message<CoreTag>("kestro.provider.method.signal.not.connected")};
    result(Core::MethodResult::GetErrorInstance(
               Data::ErrorValue::GetInstance(Core::kInternalServerError, messages)),
           Progress::complete(), AsyncApiResultCb::Continuation());
    return;
  }
  std::shared_ptr<const Core::MethodResult> refused;
  if (!ApiMethodHelper::ValidateInput(name_, inputDefinition_, input, refused)) {
    result(refused, Progress::complete(), AsyncApiResultCb::Continuation());
    return;
  }
  // Set after both refusals, so a refused call leaves the activation as it came. It is also set
  // before the self lookup, so it stays set when that throws.
  activation->localizer(std::shared_ptr<const L10n::Localizer>(localizer_));
  // Throws std::bad_weak_ptr for a signal that no shared pointer owns.
  const std::shared_ptr<const AsyncApiMethodSignal> self = shared_from_this();
  const ResultCb resultCb(ValidateResultWrapper(self, result));
  handler_(input, activation, resultCb);
}

AsyncApiResultCb AsyncApiMethodSignal::ValidateResultWrapper::Exchange() {
  AsyncApiResultCb former(std::move(callback_));
  // The no-op is in place before the caller runs the returned callback, so a delivery made from
  // inside that run finds the check closed.
  callback_ = AsyncApiResultCb(noOpCallback{});
  return former;
}

void AsyncApiMethodSignal::ValidateResultWrapper::operator()(
    const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
    ResultCb::Continuation&& next) {
  const AsyncApiMethod& signal = *signal_;
  // A value or an error is final whatever the counters say. Without either, Progress(0, 5, 2)
  // passes on because 2 differs from 5, while Progress(0, 4, 4) goes on below and ends the call.
  if (!error && !value && progress.third != progress.second) {
    // In place: a final answer from inside it exchanges callback_, and the call keeps the
    // framework's callback alive until it returns.
    callback_(nullptr, progress, AsyncApiResultCb::Continuation());
    return;
  }
  // A final answer. It is made before the check closes, and when there is no memory to
  // make it the reserved one takes its place, so the framework hears one either way.
  std::shared_ptr<const Core::MethodResult> checked;
  AsyncApiResultCb::Continuation forward;
  try {
    if (error) {
      checked =
          ApiMethodHelper::ValidateError(signal.methodName(), signal.errorDefinitions(), error);
    } else if (value) {
      checked =
          ApiMethodHelper::ValidateOutput(signal.methodName(), signal.outputDefinition(), *value);
      // Wrapped only when there is something to wrap, so an absent continuation reaches the
      // framework as an empty one. Running out of memory here also replaces the result just
      // checked, as both are inside the try block.
      if (next) forward = continuation(std::move(next), signal_);
    } else {
      checked = Core::MethodResult::GetTerminationInstance();
    }
  } catch (const std::bad_alloc&) {
    // Exceptions of other types pass out before Exchange, so they leave the check open.
    checked = Core::MethodResult::GetReservedErrorInstance();
    forward = nullptr;
  }
  Exchange()(checked, progress, std::move(forward));
}

void AsyncApiMethodSignal::ValidateResultWrapper::continuation::operator()(
    std::shared_ptr<AsyncApiResultCb> next) const {
  if (!resultContinuation_) return;
  if (!next) {
    resultContinuation_(std::shared_ptr<ResultCb>());
    return;
  }
  // Copies the framework's next callback into a fresh check, which opens and closes independently
  // of the one that made this continuation.
  resultContinuation_(std::make_shared<ResultCb>(ValidateResultWrapper(signal_, *next)));
}

}  // namespace Provider
}  // namespace Kestro
