#include "ostra/types/task/status.hpp"

#include <cstdint>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

const char* Status::Strings::values[_UNKNOWN + 2] = {"PENDING", "RUNNING",  "BLOCKED", "SUCCEEDED",
                                                     "FAILED",  "_UNKNOWN", nullptr};

Status::Strings& Status::Strings::operator=(const Strings&) { return *this; }
Status::Strings& Status::Strings::operator=(Strings&&) noexcept { return *this; }

Status::Status() : Enum(_UNKNOWN) {}
Status::Status(const std::string& text) : Enum(_UNKNOWN, text) {}
Status::Status(const EnumType& value) : Enum(value) {}
Status::Status(int value) : Enum(::Kestro::toEnumType<Status>(static_cast<std::uint32_t>(value))) {}
Status::Status(const Status& other) = default;
Status::Status(Status&& other) noexcept = default;
Status& Status::operator=(const Status& other) = default;
Status& Status::operator=(Status&& other) noexcept = default;
Status::~Status() = default;

Status::operator EnumType() const { return static_cast<EnumType>(value()); }

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::Task::Status>::name() {
  return "com.tarnwick.ostra.task.status";
}

}  // namespace Data
}  // namespace Kestro
