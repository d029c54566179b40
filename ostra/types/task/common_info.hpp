// Task::CommonInfo, "com.tarnwick.ostra.task.common_info": what every task reports about
// itself, without progress and result.
//
// A plain value type. Copies share the description, the target and the unknown fields.
// A move takes the description and the unknown fields over, moves the strings and the
// contents of set optionals (which stay set in the source), and copies the target; a
// move assignment takes the target over too. Which optional fields may be set for a
// status is checked by the validator, not here: the rules of Task::Info (task/info.hpp)
// without its progress and result.
#pragma once

#include <memory>
#include <string>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/task/status.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

class OSTRA_EXPORT CommonInfo {
 public:
  CommonInfo();
  CommonInfo(
      const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description,
      const std::string& service, const std::string& operation, const Status& status,
      const bool& cancelable);
  CommonInfo(const CommonInfo& other);
  CommonInfo(CommonInfo&& other) noexcept;
  CommonInfo& operator=(const CommonInfo& other);
  CommonInfo& operator=(CommonInfo&& other) noexcept;
  ~CommonInfo();

  // Required: a null description makes the structure invalid, though it may be held.
  CommonInfo& description(
      const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value);
  const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description()
      const {
    return description_;
  }
  CommonInfo& service(const std::string& value);
  const std::string& service() const { return service_; }
  CommonInfo& operation(const std::string& value);
  const std::string& operation() const { return operation_; }
  // The identifier of the task that started this one, if any.
  CommonInfo& parent(const boost::optional<std::string>& value);
  const boost::optional<std::string>& parent() const { return parent_; }
  // The resource that the task works on, if any.
  CommonInfo& target(
      const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& value);
  const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& target() const {
    return target_;
  }
  CommonInfo& status(const Status& value);
  const Status& status() const { return status_; }
  CommonInfo& cancelable(const bool& value);
  const bool& cancelable() const { return cancelable_; }
  CommonInfo& error(const boost::optional<::Kestro::Data::DynamicError>& value);
  const boost::optional<::Kestro::Data::DynamicError>& error() const { return error_; }
  CommonInfo& startTime(const boost::optional<::Kestro::DateTime>& value);
  const boost::optional<::Kestro::DateTime>& startTime() const { return startTime_; }
  CommonInfo& endTime(const boost::optional<::Kestro::DateTime>& value);
  const boost::optional<::Kestro::DateTime>& endTime() const { return endTime_; }
  CommonInfo& user(const boost::optional<std::string>& value);
  const boost::optional<std::string>& user() const { return user_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage> description_;
  std::string service_;
  std::string operation_;
  boost::optional<std::string> parent_;
  ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID> target_;
  Status status_;
  bool cancelable_ = false;
  boost::optional<::Kestro::Data::DynamicError> error_;
  boost::optional<::Kestro::DateTime> startTime_;
  boost::optional<::Kestro::DateTime> endTime_;
  boost::optional<std::string> user_;
};

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::Task::CommonInfo> {
  static std::string name();
  // A new default CommonInfo on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::Task::CommonInfo> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
