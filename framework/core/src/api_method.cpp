#include "kestro/provider/api_method.hpp"

#include <functional>

namespace Kestro {
namespace Provider {

AsyncApiMethod::~AsyncApiMethod() = default;

AsyncApiMethod::ResultCb::~ResultCb() = default;

void AsyncApiMethod::ResultCb::operator()(
    const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
    Continuation&& next) {
  if (!value && !error) {
    resultFunction_(value, error, progress, std::move(next));
    return;
  }
  if (!resultFunction_) throw std::bad_function_call();
  // Disarmed before the call, and not touched after it: the target may move, replace or
  // destroy this object, or store the next result's function in it.
  KeptResultFunction running;
  running.swap(resultFunction_);
  running(value, error, progress, std::move(next));
}

}  // namespace Provider
}  // namespace Kestro
