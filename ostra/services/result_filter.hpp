// Kestro::Provider::AsyncApiMethodResultFilter<T>, the provider's way back: every
// delivery that an implementation makes through its result handle passes the filter of
// its operation, which turns it into the form of the result function
// (Kestro::Provider::AsyncApiMethod::ResultCb::ResultFunction):
//
//   error, or a native error that NativeErrorHelper::GetError resolves
//       -> no value, the resolved error (an error wins over a value given with it)
//   neither value nor error
//       -> a progress update: no value, no error, the progress unchanged; a complete
//          one (third counter equal to the second) ends the call and closes the filter
//   a value that converts
//       -> its data value, no error, with a continuation when a next-result callback came
//   a value that does not convert (a null information pointer, say)
//       -> an internal-server error without messages; the conversion's messages are dropped
//
// Memory: when an error cannot be resolved or a value cannot be converted for want of
// memory, the caller hears the reserved internal-server error without messages
// (Core::MethodResult::GetReservedErrorInstance), made in advance, so the call still ends.
//
// Final answers pass once. Before passing an error or a value on, the filter exchanges its
// stored function for one that does nothing, so a filter is closed by its first final
// delivery, whether or not the value converted, and the chain behind it (the signal, and
// with it the implementation) is released when that delivery returns. Progress updates
// leave it open, all but a complete one. A final delivery made from inside a progress
// update (a caller that cancels when told of progress) closes the filter as well; the
// chain that the progress runs in is released when the progress returns.
//
// Ownership: the filter holds the result function and the activation of its call. Every
// copy of a result handle holds its own copy of the filter, so each copy has its own
// chain; the exchange changes only the filter that delivered.
//
// Threads: no lock. Deliveries through one filter must come one at a time; they run the
// chain on the delivering thread.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/core/activation.hpp>
#include <kestro/core/error_types.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/native_error.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>
#include <kestro/provider/api_method.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/async_result.hpp"

namespace Kestro {
namespace Provider {

template <class T>
class AsyncApiMethodResultFilter {
 public:
  using ResultFunction = AsyncApiMethod::ResultCb::ResultFunction;
  using KeptResultFunction = AsyncApiMethod::ResultCb::KeptResultFunction;
  using Continuation = AsyncApiMethod::ResultCb::Continuation;
  using StreamResult = AsyncStreamResult<T, AsyncStreamResultTerminateCbPolicy>;
  using NextResultCallback = typename StreamResult::NextResultCallback;
  using Value = boost::optional<T>;
  using Error = std::shared_ptr<const Data::ErrorValue>;
  using OptionalNativeError = boost::optional<Data::NativeError>;

  // Takes the place of the result function once a final result has passed.
  struct noOpCallback {
    void operator()(const boost::optional<std::shared_ptr<const Data::DataValue>>& /*value*/,
                    const Error& /*error*/, const Progress& /*progress*/,
                    Continuation&& /*next*/) const {}
  };

  // Hands a stream's next-result callback the handle of the next result: a stream
  // handle around a new filter that leads to the given result callback. The session and
  // tasks operations never pass a next-result callback, so it is never reached there.
  struct continuation {
    continuation(NextResultCallback nextResult, std::shared_ptr<Core::AsyncActivation> activation)
        : nextResult_(std::move(nextResult)), activation_(std::move(activation)) {}

    void operator()(std::shared_ptr<AsyncApiMethod::ResultCb> resultCb) const {
      if (!resultCb) {
        nextResult_(OptionalPtr<StreamResult>());
        return;
      }
      // The function holds a copy of the result callback.
      auto stream = std::make_shared<StreamResult>(
          AsyncApiMethodResultFilter(KeptResultFunction(*resultCb), activation_));
      nextResult_(OptionalPtr<StreamResult>(stream));
    }

   private:
    NextResultCallback nextResult_;
    std::shared_ptr<Core::AsyncActivation> activation_;
  };

  AsyncApiMethodResultFilter(const ResultFunction& resultFunction,
                             const std::shared_ptr<Core::AsyncActivation>& activation)
      : resultFunction_(resultFunction), activation_(activation) {}
  // The same with any callable of the result function's form, stored as it is: one made
  // for this call (the signal's handler makes one) is taken over, not copied.
  template <class F,
            std::enable_if_t<std::is_constructible<KeptResultFunction, F&&>::value, int> = 0>
  AsyncApiMethodResultFilter(F&& resultFunction,
                             const std::shared_ptr<Core::AsyncActivation>& activation)
      : resultFunction_(std::forward<F>(resultFunction)), activation_(activation) {}
  AsyncApiMethodResultFilter(const AsyncApiMethodResultFilter&) = default;
  AsyncApiMethodResultFilter(AsyncApiMethodResultFilter&&) noexcept = default;
  AsyncApiMethodResultFilter& operator=(const AsyncApiMethodResultFilter&) = default;
  AsyncApiMethodResultFilter& operator=(AsyncApiMethodResultFilter&&) noexcept = default;
  ~AsyncApiMethodResultFilter() = default;

  // The form that a result handle calls: no next-result callback.
  void operator()(const Value& value, const Error& error, const OptionalNativeError& nativeError,
                  const Progress& progress) {
    (*this)(value, error, nativeError, progress, NextResultCallback());
  }

  // The form that a stream handle calls.
  void operator()(const Value& value, const Error& error, const OptionalNativeError& nativeError,
                  const Progress& progress, NextResultCallback&& nextResult) {
    // Resolved on every delivery, progress updates included: a native error given with a
    // progress still ends the call.
    // With neither there is nothing to resolve, and no localizer is taken.
    const Error resolved = error || nativeError ? Resolve(error, nativeError) : Error();
    if (resolved) {
      ExchangeAndCall(boost::none, resolved, progress, Continuation());
      return;
    }
    if (!value) {
      // A complete progress ends the call (the result check answers it with the
      // termination result): the filter closes as for a final result, so that the chain
      // behind it is released even while the implementation keeps its handle.
      if (progress.third == progress.second) {
        ExchangeAndCall(boost::none, Error(), progress, Continuation());
        return;
      }
      // In place, the filter staying open; the call keeps the function alive.
      resultFunction_(boost::none, Error(), progress, Continuation());
      return;
    }
    std::shared_ptr<const Data::DataValue> output;
    Error unconvertible;
    try {
      std::list<BaseMessage> messages;
      if (!Data::NativeToValueAdapter::Adapt(*value, &output, messages,
                                             activation_->requestLocalizer())) {
        unconvertible = Data::ErrorValue::GetInstance(Core::kInternalServerError);
      }
    } catch (const std::bad_alloc&) {
      // As for a value that does not convert, with the error made in advance.
      unconvertible = Reserved();
    }
    if (unconvertible) {
      ExchangeAndCall(boost::none, unconvertible, progress, Continuation());
      return;
    }
    Continuation next;
    if (nextResult) next = continuation(std::move(nextResult), activation_);
    ExchangeAndCall(std::move(output), Error(), progress, std::move(next));
  }

 private:
  // The internal-server error without messages, made in advance: what the caller hears
  // when there is no memory to resolve an error or convert a value.
  static const Error& Reserved() { return Core::MethodResult::GetReservedErrorInstance()->error(); }

  Error Resolve(const Error& error, const OptionalNativeError& nativeError) const {
    try {
      return Data::NativeErrorHelper::GetError(error, nativeError,
                                               activation_->GetErrorRequestLocalizer());
    } catch (const std::bad_alloc&) {
      return Reserved();
    }
  }

  // Closes the filter, then passes the final result on through the function it held; that
  // function, and the chain behind it, dies when the call returns.
  void ExchangeAndCall(const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
                       const Error& error, const Progress& progress, Continuation&& next) {
    KeptResultFunction former(noOpCallback{});
    resultFunction_.swap(former);
    former(value, error, progress, std::move(next));
  }

  // Kept alive while it runs: a final delivery nested in a progress one exchanges it.
  KeptResultFunction resultFunction_;
  std::shared_ptr<Core::AsyncActivation> activation_;
};

}  // namespace Provider
}  // namespace Kestro
