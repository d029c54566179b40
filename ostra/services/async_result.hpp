// Kestro::AsyncResult, the result handle of every service operation on both roads, and
// its stream form Kestro::AsyncStreamResult.
//
// A handle reports one outcome: any number of progress updates, then one final delivery,
// a value or an error. The final delivery arms the handle: its callbacks are replaced by
// callbacks that end the process (std::terminate), so any later delivery through the same
// object, of any kind, ends the process. The callable that received the final delivery,
// and everything that it holds, is released before the delivery returns.
//
// A handle is a value. A copy is an independent handle with its own copies of both
// callables (each copy of a provider's handle carries its own copy of the call's callback
// chain); a final delivery through one copy arms that copy only. A copy of an armed handle
// is armed, and moving an armed handle moves its terminating callbacks.
//
// Slots. The handle holds two callbacks: the first takes {value, error, progress}, the
// second also the native error: {value, error, native error, progress}. Every delivery
// goes to the first slot when it holds a callable, else to the second; with both empty it
// throws std::bad_function_call and changes nothing.
//
// What each delivery passes (value / error / native error / progress):
//   operator()(value)   engaged copy / null / empty / {0, 1, 1}, then armed
//   error(e)            empty / e, unchecked / empty / {0, 1, 1}, then armed
//   progress(p)         empty / null / empty / p
//   operator()(v, e, n, p), the general delivery: all four unchanged; never arms
//
// Lifetime during a delivery: the callable that a delivery runs is kept alive until it
// returns, even when the callback delivers again through the same object (a progress
// callback that cancels, say). A final delivery arms the object before its callback
// runs, so a delivery made from inside that callback on the same object ends the process
// as any delivery after a final one does; if the callback throws, the exception leaves
// the delivery and the handle is restored, open, with its callbacks. A delivery touches
// nothing of the object once the callback has released it: a callback may destroy the
// handle object it is delivered through (reset its owner, or cancel so that the
// implementation drops it), assign to it or move from it, then return or throw; the
// object is then left as the callback left it, and a throw is not restored into it.
//
// At exit: a host's static or thread-local object may complete, copy or drop handles
// from its destructor; what arming uses is never destroyed.
//
// Threads: no lock. One handle object must receive deliveries from one thread at a time;
// separate copies may be used on separate threads. The delivering members are const but
// change the object (a final delivery arms it), so copying or destroying a handle object
// while another thread delivers through it is the same race as two deliveries at once.
// Callbacks run inside the delivery, on the delivering thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/data/native_error.hpp>
#include <kestro/data/value.hpp>
#include <kestro/keep_alive_function.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>

#include "ostra/services/async_result_fwd.hpp"

namespace Kestro {

namespace detail {
struct AsyncResultAccess;
}  // namespace detail

// Arms a handle after its final delivery.
struct AsyncResultTerminateCbPolicy {
  // Callable in either slot form; ignores its arguments and ends the process.
  struct terminateCallback {
    template <class... Args>
    [[noreturn]] void operator()(const Args&...) const noexcept {
      std::terminate();
    }
  };

  // Replaces the first slot, then the second, of handle with terminateCallback; what
  // they held is destroyed.
  template <class Handle>
  static void apply(const Handle& handle) {
    handle.callbacks_.first(terminateCallback());
    handle.callbacks_.second(terminateCallback());
  }
};

template <class T, class Policy>
class AsyncResult {
 public:
  using ValueType = T;
  using Value = boost::optional<T>;
  using Error = std::shared_ptr<const Data::ErrorValue>;
  using OptionalNativeError = boost::optional<Data::NativeError>;
  using FirstSignature = void(const Value&, const Error&, const Progress&);
  using SecondSignature = void(const Value&, const Error&, const OptionalNativeError&,
                               const Progress&);
  using FirstCallback = std::function<FirstSignature>;
  using SecondCallback = std::function<SecondSignature>;

  // The two slots, in this order. Either may be empty. A slot keeps the callable that a
  // delivery runs alive until it returns (Kestro::detail::KeepAliveFunction); copies clone
  // the callables, so handles stay independent.
  class ResultCallbacks {
    using FirstSlot = detail::KeepAliveFunction<FirstSignature>;
    using SecondSlot = detail::KeepAliveFunction<SecondSignature>;

   public:
    ResultCallbacks() = default;
    // Each callable is stored as it is, not wrapped; nullptr leaves its slot empty.
    template <class F1, class F2>
    ResultCallbacks(F1&& firstCallback, F2&& secondCallback)
        : first_(std::forward<F1>(firstCallback)), second_(std::forward<F2>(secondCallback)) {}
    ResultCallbacks(const ResultCallbacks&) = default;
    ResultCallbacks(ResultCallbacks&& other) noexcept = default;
    ResultCallbacks& operator=(const ResultCallbacks&) = default;
    ResultCallbacks& operator=(ResultCallbacks&& other) noexcept = default;
    // Members are destroyed in reverse order: the second slot, then the first.
    ~ResultCallbacks() = default;

    // The slot rule: the first slot with (value, error, progress), else the second with
    // all four, else std::bad_function_call.
    void operator()(const Value& value, const Error& error, const OptionalNativeError& nativeError,
                    const Progress& progress) const {
      if (first_) {
        first_(value, error, progress);
      } else if (second_) {
        second_(value, error, nativeError, progress);
      } else {
        throw std::bad_function_call();
      }
    }

    bool empty() const { return !first_ && !second_; }

    // Replace one slot with a callable of its form (a stateless one, such as the
    // terminating callbacks, is stored without allocating); nullptr or an empty
    // std::function empties it. A delivery running the replaced callable keeps it alive
    // until it returns.
    template <class F>
    void first(F&& callable) {
      first_ = FirstSlot(std::forward<F>(callable));
    }
    template <class F>
    void second(F&& callable) {
      second_ = SecondSlot(std::forward<F>(callable));
    }

   private:
    FirstSlot first_;
    SecondSlot second_;
  };

 private:
  template <class F>
  using IsThisHandle = std::is_base_of<AsyncResult, std::decay_t<F>>;
  template <class F>
  using IsFirstForm = std::is_constructible<FirstCallback, F&&>;
  template <class F>
  using IsSecondForm = std::is_constructible<SecondCallback, F&&>;

 public:
  // From one callable: into the second slot when it takes the four-argument form (the
  // library builds provider handles so, from a result filter), else into the first slot
  // when it takes the three-argument form. The other slot stays empty. Never chosen to
  // copy or move a handle, even a non-const one.
  template <class F, std::enable_if_t<!IsThisHandle<F>::value &&
                                          (IsFirstForm<F>::value || IsSecondForm<F>::value),
                                      int> = 0>
  explicit AsyncResult(F&& callable) : callbacks_(MakeCallbacks(std::forward<F>(callable))) {}

  // From both: the first callable into the first slot, the second into the second.
  template <class F1, class F2,
            std::enable_if_t<IsFirstForm<F1>::value && IsSecondForm<F2>::value, int> = 0>
  AsyncResult(F1&& firstCallback, F2&& secondCallback)
      : callbacks_(std::forward<F1>(firstCallback), std::forward<F2>(secondCallback)) {}

  // Copies and moves take the callbacks only; a final delivery running through other
  // stays with other.
  AsyncResult(const AsyncResult& other) : callbacks_(other.callbacks_) {}
  AsyncResult(AsyncResult&& other) noexcept : callbacks_(std::move(other.callbacks_)) {
    other.Release();
  }
  AsyncResult& operator=(const AsyncResult& other) {
    ResultCallbacks copy(other.callbacks_);
    Release();
    callbacks_ = std::move(copy);
    return *this;
  }
  AsyncResult& operator=(AsyncResult&& other) noexcept {
    Release();
    other.Release();
    callbacks_ = std::move(other.callbacks_);
    return *this;
  }
  ~AsyncResult() { Release(); }

  // Value delivery: final. The copy is made first: when it fails, the exception leaves
  // and the handle is as it was.
  void operator()(const T& value) const {
    Value delivered(value);
    DeliverValue(delivered);
  }

  // Error delivery: final. The error is not checked; a null one is passed as null.
  void error(const Error& error) const {
    DeliverFinal([&error](const ResultCallbacks& running) {
      running(Value(), error, OptionalNativeError(), Progress::complete());
    });
  }

  // Progress update; the handle stays open.
  void progress(const Progress& progress) const {
    callbacks_(Value(), Error(), OptionalNativeError(), progress);
  }

  // General delivery: all four passed on unchanged through the slot rule; the handle
  // stays open.
  void operator()(const Value& value, const Error& error, const OptionalNativeError& nativeError,
                  const Progress& progress) const {
    callbacks_(value, error, nativeError, progress);
  }

 private:
  friend Policy;
  friend detail::AsyncResultAccess;

  // The final delivery of a value made by the caller; released once the callback has
  // returned, before the callables.
  void DeliverValue(Value& delivered) const {
    DeliverFinal([&delivered](const ResultCallbacks& running) {
      running(delivered, Error(), OptionalNativeError(), Progress::complete());
      delivered = boost::none;
    });
  }

  // Restores the slots when arming fails.
  class RestoreOnUnwind {
   public:
    RestoreOnUnwind(ResultCallbacks& slots, ResultCallbacks& running)
        : slots_(&slots), running_(&running) {}
    RestoreOnUnwind(const RestoreOnUnwind&) = delete;
    RestoreOnUnwind& operator=(const RestoreOnUnwind&) = delete;
    ~RestoreOnUnwind() {
      if (slots_ != nullptr) *slots_ = std::move(*running_);
    }
    void dismiss() { slots_ = nullptr; }

   private:
    ResultCallbacks* slots_;
    ResultCallbacks* running_;
  };

  template <class F>
  static ResultCallbacks MakeCallbacks(F&& callable) {
    if constexpr (IsSecondForm<F>::value) {
      return ResultCallbacks(nullptr, std::forward<F>(callable));
    } else {
      return ResultCallbacks(std::forward<F>(callable), nullptr);
    }
  }

  // Takes the callables out for a final delivery and arms the object. With both slots
  // empty throws std::bad_function_call and changes nothing.
  ResultCallbacks TakeForFinal() const {
    if (callbacks_.empty()) throw std::bad_function_call();
    ResultCallbacks running(std::move(callbacks_));
    RestoreOnUnwind restore(callbacks_, running);
    Policy::apply(*this);
    restore.dismiss();
    return running;
  }

  // Arms the object, runs call with the callables it held, and releases them in slot
  // order. If call throws and this object is still there, unchanged, as the delivery left
  // it, the callables are put back.
  // No other final delivery runs through this object meanwhile: one from inside the
  // callback meets the terminating callbacks.
  template <class Call>
  void DeliverFinal(const Call& call) const {
    ResultCallbacks running = TakeForFinal();
    bool released = false;
    released_ = &released;
    try {
      call(running);
    } catch (...) {
      if (!released) {
        released_ = nullptr;
        callbacks_ = std::move(running);
      }
      throw;
    }
    if (!released) released_ = nullptr;
    ReleaseInOrder(running);
  }

  // Tells a final delivery running through this object that the object is being
  // destroyed, replaced or moved from, so that the delivery leaves it alone.
  void Release() const noexcept {
    if (released_ != nullptr) {
      *released_ = true;
      released_ = nullptr;
    }
  }

  // Destroys what the final delivery replaced: the first slot's callable, then the
  // second's.
  static void ReleaseInOrder(ResultCallbacks& running) {
    running.first(nullptr);
    running.second(nullptr);
  }

  mutable ResultCallbacks callbacks_;
  // While a final delivery runs through this object: where it learns that its callback
  // released the object. Belongs to the object, so never copied or moved.
  mutable bool* released_ = nullptr;
};

namespace detail {

// For the client's result wrapper: delivers a value that it made itself, without the copy
// that the value delivery makes, so that what can fail for want of memory happens before
// the caller's callback runs, never inside it.
struct AsyncResultAccess {
  template <class T, class Policy>
  static void DeliverValue(const AsyncResult<T, Policy>& handle,
                           typename AsyncResult<T, Policy>::Value& delivered) {
    handle.DeliverValue(delivered);
  }
};

}  // namespace detail

// The stream form's policy. Stream handles are built and destroyed but never delivered
// through on the session and tasks roads.
struct AsyncStreamResultTerminateCbPolicy {
  struct terminateCallback {
    template <class... Args>
    [[noreturn]] void operator()(const Args&...) const noexcept {
      std::terminate();
    }
  };
};

// The stream form: the same two slots, each taking one further, last argument, the
// next-result callback, through which the receiver asks for the handle of the next
// result. Only a result filter's continuation builds one, as a shared object wrapped in a
// Kestro::OptionalPtr.
template <class T, class Policy>
class AsyncStreamResult {
 public:
  using ValueType = T;
  using Value = boost::optional<T>;
  using Error = std::shared_ptr<const Data::ErrorValue>;
  using OptionalNativeError = boost::optional<Data::NativeError>;
  using NextResultCallback = std::function<void(OptionalPtr<AsyncStreamResult>)>;
  using FirstCallback =
      std::function<void(const Value&, const Error&, const Progress&, NextResultCallback&&)>;
  using SecondCallback = std::function<void(const Value&, const Error&, const OptionalNativeError&,
                                            const Progress&, NextResultCallback&&)>;

 private:
  template <class F>
  using IsFilter =
      std::integral_constant<bool, !std::is_base_of<AsyncStreamResult, std::decay_t<F>>::value &&
                                       std::is_constructible<SecondCallback, F&&>::value>;

 public:
  // From a result filter (a callable of the second slot's form), by value or by rvalue:
  // the first slot stays empty, the second holds the filter.
  template <class F, std::enable_if_t<IsFilter<F>::value, int> = 0>
  explicit AsyncStreamResult(F&& filter) : second_(std::forward<F>(filter)) {}

  AsyncStreamResult(const AsyncStreamResult&) = default;
  AsyncStreamResult(AsyncStreamResult&&) noexcept = default;
  AsyncStreamResult& operator=(const AsyncStreamResult&) = default;
  AsyncStreamResult& operator=(AsyncStreamResult&&) noexcept = default;
  // Destroys the second slot, then the first.
  ~AsyncStreamResult() = default;

  bool hasFirst() const { return static_cast<bool>(first_); }
  bool hasSecond() const { return static_cast<bool>(second_); }

 private:
  mutable FirstCallback first_;
  mutable SecondCallback second_;
};

}  // namespace Kestro
