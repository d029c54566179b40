// Kestro::detail::KeepAliveFunction, the holder of every callback on the way of an answer
// (result handles, result callbacks, result filters and checks): a std::function whose
// call keeps its target alive until the call returns.
//
// Answers nest. A progress callback may end the same call, and the final answer replaces
// or releases the callbacks that the progress is still running in. With a std::function
// that frees the running target; here the target and its count share one allocation, a
// call holds a reference for its duration, and replacing or releasing the holder only
// drops the holder's own reference.
//
// Copies are independent: a copy holds a copy of the target, as a std::function copy
// does. A target without state (an empty, trivially copyable class such as a no-op or
// terminating callback) is shared by every holder of its type, so storing one allocates
// nothing and cannot fail.
//
// Threads: as std::function. One holder must not be called and assigned at once from
// different threads; separate copies may be used on separate threads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <kestro/no_destructor.hpp>

namespace Kestro {
namespace detail {

template <class Signature>
class KeepAliveFunction;

template <class... Args>
class KeepAliveFunction<void(Args...)> {
  class Target {
   public:
    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    virtual ~Target() = default;

    virtual void Call(Args... args) = 0;
    virtual std::shared_ptr<Target> Clone() const = 0;
  };

  template <class F>
  using IsStateless =
      std::integral_constant<bool, std::is_empty<F>::value && std::is_trivially_copyable<F>::value>;

  template <class F>
  class TargetOf final : public Target {
   public:
    template <class G>
    explicit TargetOf(G&& callable) : callable_(std::forward<G>(callable)) {}

    // Called as std::function calls its target: a non-const lvalue, the result dropped.
    void Call(Args... args) override {
      static_cast<void>(std::invoke(callable_, std::forward<Args>(args)...));
    }
    std::shared_ptr<Target> Clone() const override {
      if constexpr (IsStateless<F>::value) {
        return Shared(callable_);
      } else {
        return std::make_shared<TargetOf>(callable_);
      }
    }

   private:
    F callable_;
  };

  template <class F>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  template <class F>
  using IsCandidate =
      std::integral_constant<bool, !std::is_same<std::decay_t<F>, KeepAliveFunction>::value &&
                                       std::is_invocable<std::decay_t<F>&, Args...>::value>;

 public:
  KeepAliveFunction() noexcept = default;
  KeepAliveFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit, like std::function

  // Holds a copy of callable, or its move. A null pointer or an empty std::function
  // makes an empty holder, as it would make an empty std::function.
  template <class F, std::enable_if_t<IsCandidate<F>::value, int> = 0>
  KeepAliveFunction(F&& callable)  // NOLINT: implicit, like std::function
      : target_(Make(std::forward<F>(callable))) {}

  KeepAliveFunction(const KeepAliveFunction& other)
      : target_(other.target_ ? other.target_->Clone() : nullptr) {}
  KeepAliveFunction(KeepAliveFunction&&) noexcept = default;
  KeepAliveFunction& operator=(const KeepAliveFunction& other) {
    KeepAliveFunction copy(other);
    swap(copy);
    return *this;
  }
  // The former target dies here unless a call is running in it; then with that call.
  KeepAliveFunction& operator=(KeepAliveFunction&&) noexcept = default;
  KeepAliveFunction& operator=(std::nullptr_t) noexcept {
    target_.reset();
    return *this;
  }
  ~KeepAliveFunction() = default;

  // Calls the target, which stays alive until it returns even if this holder is
  // reassigned or destroyed meanwhile. std::bad_function_call when empty.
  void operator()(Args... args) const {
    if (!target_) throw std::bad_function_call();
    const std::shared_ptr<Target> running = target_;
    running->Call(std::forward<Args>(args)...);
  }

  explicit operator bool() const noexcept { return target_ != nullptr; }

  void swap(KeepAliveFunction& other) noexcept { target_.swap(other.target_); }

 private:
  template <class F>
  static std::shared_ptr<Target> Make(F&& callable) {
    using Stored = std::decay_t<F>;
    if constexpr (std::is_pointer<Stored>::value || std::is_member_pointer<Stored>::value) {
      if (callable == nullptr) return nullptr;
    } else if constexpr (IsStdFunction<Stored>::value) {
      if (!callable) return nullptr;
    }
    if constexpr (IsStateless<Stored>::value) {
      return Shared(callable);
    } else {
      return std::make_shared<TargetOf<Stored>>(std::forward<F>(callable));
    }
  }

  // The one target of a stateless type; all its copies are alike. It lives in static
  // storage and is never destroyed (a host's static object may arm or complete a handle
  // from its destructor at exit), so the pointer owns nothing: making, copying and
  // dropping it allocate nothing and count nothing, and arming a handle cannot fail.
  template <class F>
  static std::shared_ptr<Target> Shared(const F& callable) {
    static NoDestructor<TargetOf<F>> shared(callable);
    return std::shared_ptr<Target>(std::shared_ptr<Target>(), shared.get());
  }

  std::shared_ptr<Target> target_;
};

}  // namespace detail
}  // namespace Kestro
