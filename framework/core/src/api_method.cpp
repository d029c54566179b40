#include "kestro/provider/api_method.hpp"

namespace Kestro {
namespace Provider {

AsyncApiMethod::~AsyncApiMethod() = default;

AsyncApiMethod::ResultCb::~ResultCb() = default;

void AsyncApiMethod::ResultCb::operator()(
    const boost::optional<std::shared_ptr<const Data::DataValue>>& value,
    const std::shared_ptr<const Data::ErrorValue>& error, const Progress& progress,
    Continuation&& next) {
  resultFunction_(value, error, progress, std::move(next));
  if (value || error) resultFunction_ = nullptr;
}

}  // namespace Provider
}  // namespace Kestro
