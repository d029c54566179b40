// Kestro::Stub::AsyncResultWrapper::ResultWrapper, the result callback of a client stub's
// call: turns each answer of the framework into a delivery on the caller's result handle.
//
// Answers:
// - no method result: a progress update with the framework's progress; the handle stays
//   open, so any number may come before the final answer;
// - a failed method result: its error value, unchanged, through error();
// - a successful one: its output read into a fresh native value and delivered as the
//   value; an output that does not read is delivered as an error of the short type
//   "invalid_argument" with the messages of the read.
//
// Memory: an output that cannot be read for want of memory is delivered as the reserved
// internal-server error without messages (Core::MethodResult::GetReservedErrorInstance,
// which the API stub makes in advance), so the call still ends with one final answer.
//
// The wrapper holds its own copy of the caller's handle, taken when it is made, so a final
// answer arms that copy and leaves the caller's handle object open. A second final answer
// through the same wrapper ends the process. The wrapper holds nothing of the stub that
// made it: an answer may come after the stub is gone.
//
// Threads: the deliveries, and with them the caller's callbacks, run on the thread that
// answers. One wrapper must receive answers from one thread at a time.
//
// Reading the output needs the adapt function of T: include the conversion header of the
// bound type (ostra/conversion/bound_types_conversion.hpp) where the wrapper is instantiated.
#pragma once

#include <list>
#include <memory>
#include <new>
#include <utility>

#include <kestro/basic_types.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/container_conversion.hpp>
#include <kestro/data/native_ptr.hpp>
#include <kestro/data/primitive_conversion.hpp>
#include <kestro/data/value.hpp>
#include <kestro/data/value_to_native.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/progress.hpp>

#include "ostra/services/async_result.hpp"

namespace Kestro {
namespace Stub {
namespace AsyncResultWrapper {

// The error type of an output that cannot be read. Short, unlike the framework's own
// "com.tarnwick.kestro.std.errors.invalid_argument": clients may tell the two apart.
inline constexpr const char kUnreadableOutputError[] = "invalid_argument";

namespace detail {

// Reads a successful call's output into native: through the converter with T's adapt
// function.
template <class T>
struct OutputReader {
  static bool Read(const Data::DataValuePtr& output, T& native, std::list<BaseMessage>& messages) {
    using Adapter = Data::ValueToNativeAdapter;
    return Adapter::Adapt(output, Adapter::AdaptMethod<T>::Get(&native), NativePtr(&native),
                          messages);
  }
};

// The void and secret-string outputs are primitives: a string value is read from its
// text, any other value as a value of the primitive's own kind.
template <>
struct OutputReader<Void> {
  static bool Read(const Data::DataValuePtr& output, Void& native,
                   std::list<BaseMessage>& messages) {
    return Data::ValueToNativeAdapter::ReadPrimitive<Void>(output, native, messages);
  }
};
template <>
struct OutputReader<SecretString> {
  static bool Read(const Data::DataValuePtr& output, SecretString& native,
                   std::list<BaseMessage>& messages) {
    return Data::ValueToNativeAdapter::ReadPrimitive<SecretString>(output, native, messages);
  }
};

}  // namespace detail

template <class T, class Handle>
class ResultWrapper {
 public:
  explicit ResultWrapper(const Handle& handle) : handle_(handle) {}
  ResultWrapper(const ResultWrapper&) = default;
  ResultWrapper(ResultWrapper&&) noexcept = default;
  ResultWrapper& operator=(const ResultWrapper&) = delete;
  ResultWrapper& operator=(ResultWrapper&&) = delete;
  ~ResultWrapper() = default;

  // One answer of the framework. next is never called, stored or moved from: these
  // operations have no next result. Exceptions of the deliveries (std::bad_function_call
  // for a handle without callbacks) and of the caller's callbacks pass to the caller;
  // so do exceptions of the read other than std::bad_alloc.
  void operator()(const std::shared_ptr<const Core::MethodResult>& result, const Progress& progress,
                  Core::AsyncApiResultCb::Continuation&& /*next*/) const {
    if (!result) {
      handle_.progress(progress);
      return;
    }
    if (!result->success()) {
      handle_.error(result->error());
      return;
    }
    typename Handle::Value delivered;
    typename Handle::Error unreadable;
    try {
      T native{};
      std::list<BaseMessage> messages;
      if (detail::OutputReader<T>::Read(result->output(), native, messages)) {
        delivered.emplace(std::move(native));
      } else {
        unreadable = Data::ErrorValue::GetInstance(kUnreadableOutputError, messages);
      }
    } catch (const std::bad_alloc&) {
      unreadable = Core::MethodResult::GetReservedErrorInstance()->error();
    }
    if (delivered) {
      // Taken as it is: the value is not copied again, so nothing can fail between the
      // read and the caller's callback.
      ::Kestro::detail::AsyncResultAccess::DeliverValue(handle_, delivered);
      return;
    }
    handle_.error(unreadable);
  }

 private:
  Handle handle_;
};

}  // namespace AsyncResultWrapper
}  // namespace Stub
}  // namespace Kestro
