// Kestro::Provider::AsyncApiMethodFilter, the provider's way in: converts the framework's
// input value into the operation's native input record, checks it, and hands it to the
// implementation together with a result handle whose second slot holds the operation's
// result filter (ostra/services/result_filter.hpp).
//
// Acceptance:
// - Kestro::OperationInput (the session operations): the conversion succeeded and the
//   flag, 1 before the conversion, is still non-zero after it;
// - the tasks input records: the conversion succeeded and then the record's validator
//   passed under Validator::kRejectUnknownFields. The validator does not run after a
//   failed conversion.
// Input that is not accepted is answered, before the filter returns, with an
// invalid-argument error ("com.tarnwick.kestro.std.errors.invalid_argument") carrying the
// messages of the conversion and the validator; the implementation is not called.
//
// The filter keeps no state between calls, so calls of one signal may run at once. It
// catches nothing: exceptions of the converters, the validators, the implementation and
// the callbacks pass to the caller.
#pragma once

#include <list>
#include <memory>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/core/activation.hpp>
#include <kestro/core/error_types.hpp>
#include <kestro/data/validator.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/progress.hpp>
#include <kestro/provider/api_method.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/async_result.hpp"
#include "ostra/services/result_filter.hpp"
#include "ostra/types/validators.hpp"

namespace Kestro {
namespace Provider {

namespace detail {

// Whether a converted record may be handed to the implementation.
inline bool IsAccepted(const OperationInput& input, std::list<BaseMessage>& /*messages*/) {
  return input.flag != 0;
}

template <class Input>
bool IsAccepted(const Input& input, std::list<BaseMessage>& messages) {
  return Data::Validator::isValid(input, Data::Validator::kRejectUnknownFields, messages);
}

}  // namespace detail

// Hands the record to the invoke closure with a result handle made of the result filter.
struct DirectFilterBinder {
  template <class Closure, class Input, class T>
  void operator()(const Closure& closure, const Input& input,
                  const std::shared_ptr<Core::AsyncActivation>& activation,
                  const AsyncApiMethodResultFilter<T>& filter) const {
    const AsyncResult<T, AsyncResultTerminateCbPolicy> result(filter);
    closure(input, activation, result);
  }
  // The same with a filter that nothing else holds: the handle takes it over.
  template <class Closure, class Input, class T>
  void operator()(const Closure& closure, const Input& input,
                  const std::shared_ptr<Core::AsyncActivation>& activation,
                  AsyncApiMethodResultFilter<T>&& filter) const {
    const AsyncResult<T, AsyncResultTerminateCbPolicy> result(std::move(filter));
    closure(input, activation, result);
  }
};

// Closure: the operation's invoke closure, called with (the record, the activation, the
// result handle); it calls the implementation. T: the operation's result type. Input:
// its input record.
template <class Closure, class T, class Input, class Binder>
class AsyncApiMethodFilter {
 public:
  using ResultFunction = AsyncApiMethod::ResultCb::ResultFunction;
  using KeptResultFunction = AsyncApiMethod::ResultCb::KeptResultFunction;

  explicit AsyncApiMethodFilter(const Closure& closure) : closure_(closure) {}
  AsyncApiMethodFilter(const AsyncApiMethodFilter&) = default;
  AsyncApiMethodFilter(AsyncApiMethodFilter&&) = default;
  AsyncApiMethodFilter& operator=(const AsyncApiMethodFilter&) = delete;
  AsyncApiMethodFilter& operator=(AsyncApiMethodFilter&&) = delete;
  ~AsyncApiMethodFilter() = default;

  void operator()(const std::shared_ptr<const Data::DataValue>& input,
                  const std::shared_ptr<Core::AsyncActivation>& activation,
                  const ResultFunction& resultFunction) const {
    Filter(input, activation, resultFunction);
  }

  // The same with a result function made for this call (the signal's handler makes one):
  // its chain moves into the result handle instead of being copied twice more.
  void operator()(const std::shared_ptr<const Data::DataValue>& input,
                  const std::shared_ptr<Core::AsyncActivation>& activation,
                  KeptResultFunction&& resultFunction) const {
    Filter(input, activation, std::move(resultFunction));
  }

 private:
  // Function: const ResultFunction& or KeptResultFunction.
  template <class Function>
  void Filter(const std::shared_ptr<const Data::DataValue>& input,
              const std::shared_ptr<Core::AsyncActivation>& activation,
              Function&& resultFunction) const {
    Input record;
    std::list<BaseMessage> messages;
    if (!Data::ValueToNativeAdapter::Adapt(input, &record, messages) ||
        !detail::IsAccepted(record, messages)) {
      resultFunction(boost::none,
                     Data::ErrorValue::GetInstance(Core::kInvalidArgumentError, messages),
                     Progress::complete(), AsyncApiMethod::ResultCb::Continuation());
      return;
    }
    AsyncApiMethodResultFilter<T> filter(std::forward<Function>(resultFunction), activation);
    Binder()(closure_, record, activation, std::move(filter));
  }

  Closure closure_;
};

}  // namespace Provider
}  // namespace Kestro
