#include "ostra/types/task/info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

Info::Info() = default;

Info::Info(
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description,
    const std::string& service, const std::string& operation, const Status& status,
    const bool& cancelable)
    : description_(description),
      service_(service),
      operation_(operation),
      status_(status),
      cancelable_(cancelable) {}

Info::Info(const Info& other) = default;
Info::Info(Info&& other) noexcept = default;
Info& Info::operator=(const Info& other) = default;
Info& Info::operator=(Info&& other) noexcept = default;
Info::~Info() = default;

Info& Info::progress(const ::Kestro::OptionalPtr<const Progress>& value) {
  progress_ = value;
  return *this;
}

Info& Info::result(const boost::optional<::Kestro::Data::Opaque>& value) {
  result_ = value;
  return *this;
}

Info& Info::description(
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value) {
  description_ = value;
  return *this;
}

Info& Info::service(const std::string& value) {
  service_ = value;
  return *this;
}

Info& Info::operation(const std::string& value) {
  operation_ = value;
  return *this;
}

Info& Info::parent(const boost::optional<std::string>& value) {
  parent_ = value;
  return *this;
}

Info& Info::target(
    const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& value) {
  target_ = value;
  return *this;
}

Info& Info::status(const Status& value) {
  status_ = value;
  return *this;
}

Info& Info::cancelable(const bool& value) {
  cancelable_ = value;
  return *this;
}

Info& Info::error(const boost::optional<::Kestro::Data::DynamicError>& value) {
  error_ = value;
  return *this;
}

Info& Info::startTime(const boost::optional<::Kestro::DateTime>& value) {
  startTime_ = value;
  return *this;
}

Info& Info::endTime(const boost::optional<::Kestro::DateTime>& value) {
  endTime_ = value;
  return *this;
}

Info& Info::user(const boost::optional<std::string>& value) {
  user_ = value;
  return *this;
}

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::Task::Info>::name() {
  return "com.tarnwick.ostra.task.info";
}

std::shared_ptr<Com::Tarnwick::Ostra::Task::Info>
TypeInfo<Com::Tarnwick::Ostra::Task::Info>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Com::Tarnwick::Ostra::Task::Info>();
}

}  // namespace Data
}  // namespace Kestro
