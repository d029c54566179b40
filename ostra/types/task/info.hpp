// Task::Info, "com.tarnwick.ostra.task.info": the full information on a task that the
// tasks service returns: progress and result, then the members of Task::CommonInfo,
// repeated rather than inherited.
//
// A plain value type. Copies share the description, the progress, the target and the
// unknown fields. A move takes the description and the unknown fields over, moves the
// strings and the contents of set optionals (which stay set in the source), and copies
// the progress and the target; a move assignment takes those two over as well.
//
// What a valid task information holds, by status (the rules of Validator::isValid):
//   status      required                                   must stay unset
//   PENDING     description                                progress, result, error,
//                                                          startTime, endTime
//   RUNNING     description, progress, startTime          error, endTime
//   BLOCKED     description, progress, startTime          error, endTime
//   SUCCEEDED   description, progress, startTime, endTime  error
//   FAILED      description, progress, startTime, endTime  -
// result may be set under RUNNING, BLOCKED, SUCCEEDED and FAILED, error only under
// FAILED; the other members are free. Any other status (a text outside the table) is
// invalid. The description must be a valid localizable message; a progress needs its
// message. The tasks provider checks the task information it sends against the
// operation's output definition, which holds the same rules for the five statuses: one
// that breaks them reaches the caller as an internal-server error.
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
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

class OSTRA_EXPORT Info {
 public:
  Info();
  Info(const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description,
       const std::string& service, const std::string& operation, const Status& status,
       const bool& cancelable);
  Info(const Info& other);
  Info(Info&& other) noexcept;
  Info& operator=(const Info& other);
  Info& operator=(Info&& other) noexcept;
  ~Info();

  Info& progress(const ::Kestro::OptionalPtr<const Progress>& value);
  const ::Kestro::OptionalPtr<const Progress>& progress() const { return progress_; }
  Info& result(const boost::optional<::Kestro::Data::Opaque>& value);
  const boost::optional<::Kestro::Data::Opaque>& result() const { return result_; }
  // Required: a null description makes the structure invalid, though it may be held.
  Info& description(
      const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value);
  const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& description()
      const {
    return description_;
  }
  Info& service(const std::string& value);
  const std::string& service() const { return service_; }
  Info& operation(const std::string& value);
  const std::string& operation() const { return operation_; }
  // The identifier of the task that started this one, if any.
  Info& parent(const boost::optional<std::string>& value);
  const boost::optional<std::string>& parent() const { return parent_; }
  // The resource that the task works on, if any.
  Info& target(const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& value);
  const ::Kestro::OptionalPtr<const ::Com::Tarnwick::Kestro::Std::DynamicID>& target() const {
    return target_;
  }
  Info& status(const Status& value);
  const Status& status() const { return status_; }
  Info& cancelable(const bool& value);
  const bool& cancelable() const { return cancelable_; }
  Info& error(const boost::optional<::Kestro::Data::DynamicError>& value);
  const boost::optional<::Kestro::Data::DynamicError>& error() const { return error_; }
  Info& startTime(const boost::optional<::Kestro::DateTime>& value);
  const boost::optional<::Kestro::DateTime>& startTime() const { return startTime_; }
  Info& endTime(const boost::optional<::Kestro::DateTime>& value);
  const boost::optional<::Kestro::DateTime>& endTime() const { return endTime_; }
  Info& user(const boost::optional<std::string>& value);
  const boost::optional<std::string>& user() const { return user_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  ::Kestro::OptionalPtr<const Progress> progress_;
  boost::optional<::Kestro::Data::Opaque> result_;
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
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::Task::Info> {
  static std::string name();
  // A new default Info on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::Task::Info> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
