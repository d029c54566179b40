#include "ostra/types/task/common_info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

CommonInfo::CommonInfo() = default;

CommonInfo::CommonInfo(
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description,
    const std::string& service, const std::string& operation, const Status& status,
    const bool& cancelable)
    : description_(description),
      service_(service),
      operation_(operation),
      status_(status),
      cancelable_(cancelable) {}

CommonInfo::CommonInfo(const CommonInfo& other) = default;
CommonInfo::CommonInfo(CommonInfo&& other) noexcept = default;
CommonInfo& CommonInfo::operator=(const CommonInfo& other) = default;
CommonInfo& CommonInfo::operator=(CommonInfo&& other) noexcept = default;
CommonInfo::~CommonInfo() = default;

CommonInfo& CommonInfo::description(
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value) {
  description_ = value;
  return *this;
}

CommonInfo& CommonInfo::service(const std::string& value) {
  service_ = value;
  return *this;
}

CommonInfo& CommonInfo::operation(const std::string& value) {
  operation_ = value;
  return *this;
}

CommonInfo& CommonInfo::parent(const boost::optional<std::string>& value) {
  parent_ = value;
  return *this;
}

CommonInfo& CommonInfo::target(
    const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& value) {
  target_ = value;
  return *this;
}

CommonInfo& CommonInfo::status(const Status& value) {
  status_ = value;
  return *this;
}

CommonInfo& CommonInfo::cancelable(const bool& value) {
  cancelable_ = value;
  return *this;
}

CommonInfo& CommonInfo::error(const boost::optional<::Kestro::Data::DynamicError>& value) {
  error_ = value;
  return *this;
}

CommonInfo& CommonInfo::startTime(const boost::optional<::Kestro::DateTime>& value) {
  startTime_ = value;
  return *this;
}

CommonInfo& CommonInfo::endTime(const boost::optional<::Kestro::DateTime>& value) {
  endTime_ = value;
  return *this;
}

CommonInfo& CommonInfo::user(const boost::optional<std::string>& value) {
  user_ = value;
  return *this;
}

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::Task::CommonInfo>::name() {
  return "com.tarnwick.ostra.task.common_info";
}

std::shared_ptr<Com::Tarnwick::Ostra::Task::CommonInfo>
TypeInfo<Com::Tarnwick::Ostra::Task::CommonInfo>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Com::Tarnwick::Ostra::Task::CommonInfo>();
}

}  // namespace Data
}  // namespace Kestro
