#include "kestro/provider/api_method.hpp"

namespace Kestro {
namespace Provider {

AsyncApiMethod::~AsyncApiMethod() = default;

AsyncApiMethod::ResultCb::~ResultCb() = default;

void AsyncApiMethod::ResultCb::operator()(
    const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
    Continuation&& next) {
  if (!resultFunction) throw std::bad_function_call();
  resultFunction(value, error, progress, std::move(next));
  if (value || error) resultFunction = nullptr;
}

}  // namespace Provider
}  // namespace Kestro
