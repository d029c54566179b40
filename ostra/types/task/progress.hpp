// Task::Progress, "com.tarnwick.ostra.task.progress": how far a task has come, as two
// counters and a message to show.
//
// A plain value type. Copies share the message and the unknown fields; moves take them
// over and leave the source's pointers null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

class OSTRA_EXPORT Progress {
 public:
  // Both counters 0, no message.
  Progress();
  Progress(const std::int64_t& total, const std::int64_t& completed,
           const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& message);
  Progress(const Progress& other);
  Progress(Progress&& other) noexcept;
  Progress& operator=(const Progress& other);
  Progress& operator=(Progress&& other) noexcept;
  ~Progress();

  Progress& total(const std::int64_t& value);
  const std::int64_t& total() const { return total_; }
  Progress& completed(const std::int64_t& value);
  const std::int64_t& completed() const { return completed_; }
  // Required: a null message makes the structure invalid, though it may be held.
  Progress& message(
      const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value);
  const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& message() const {
    return message_;
  }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::int64_t total_ = 0;
  std::int64_t completed_ = 0;
  std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage> message_;
};

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::Task::Progress> {
  static std::string name();
  // A new default Progress on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::Task::Progress> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
