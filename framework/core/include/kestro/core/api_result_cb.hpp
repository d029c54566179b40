// The callback through which a provider answers one call of the framework.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/keep_alive_function.hpp>
#include <kestro/progress.hpp>

namespace Kestro {
namespace Core {

// Holds one function that takes the answer: a method result (null for a progress update,
// else final), the progress, and a continuation through which a streaming provider asks
// for the callback of its next result (empty when there is none).
//
// A provider may answer before its invoke operation returns or later; one that answers
// later keeps its own copy, since the caller's copy dies when the invoke operation
// returns. Copies share nothing but what the function itself holds. One object must not
// be called from two threads at once.
//
// A call keeps the function alive until it returns: the function may answer again from
// inside, and whoever holds this object may replace or destroy it meanwhile (a result
// check closing itself on a nested final answer, a provider letting go of the call).
class KESTRO_CORE_EXPORT AsyncApiResultCb {
 public:
  using Continuation = std::function<void(std::shared_ptr<AsyncApiResultCb>)>;
  using Signature = void(const std::shared_ptr<const MethodResult>& result,
                         const Progress& progress, Continuation&& next);
  using Function = std::function<Signature>;

  // Empty: a call throws std::bad_function_call.
  AsyncApiResultCb() = default;

  // From any callable of the Function form; the callable is copied or moved in. Not a
  // candidate for copying an AsyncApiResultCb.
  template <class F,
            class = std::enable_if_t<!std::is_same<std::decay_t<F>, AsyncApiResultCb>::value &&
                                     std::is_constructible<Function, F&&>::value>>
  AsyncApiResultCb(F&& function)  // NOLINT: implicit, like std::function
      : function_(std::forward<F>(function)) {}

  AsyncApiResultCb(const AsyncApiResultCb&) = default;
  AsyncApiResultCb(AsyncApiResultCb&&) noexcept = default;
  AsyncApiResultCb& operator=(const AsyncApiResultCb&) = default;
  AsyncApiResultCb& operator=(AsyncApiResultCb&&) noexcept = default;
  ~AsyncApiResultCb();

  // Calls the function; std::bad_function_call when there is none. Exceptions of the
  // function pass through.
  void operator()(const std::shared_ptr<const MethodResult>& result, const Progress& progress,
                  Continuation&& next) const {
    function_(result, progress, std::move(next));
  }

  explicit operator bool() const { return static_cast<bool>(function_); }

 private:
  detail::KeepAliveFunction<Signature> function_;
};

}  // namespace Core
}  // namespace Kestro
