#include "ostra/types/task/progress.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

Progress::Progress() = default;

Progress::Progress(
    const std::int64_t& total, const std::int64_t& completed,
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& message)
    : total_(total), completed_(completed), message_(message) {}

Progress::Progress(const Progress& other) = default;
Progress::Progress(Progress&& other) noexcept = default;
Progress& Progress::operator=(const Progress& other) = default;
Progress& Progress::operator=(Progress&& other) noexcept = default;
Progress::~Progress() = default;

Progress& Progress::total(const std::int64_t& value) {
  total_ = value;
  return *this;
}

Progress& Progress::completed(const std::int64_t& value) {
  completed_ = value;
  return *this;
}

Progress& Progress::message(
    const std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::LocalizableMessage>& value) {
  message_ = value;
  return *this;
}

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::Task::Progress>::name() {
  return "com.tarnwick.ostra.task.progress";
}

std::shared_ptr<Com::Tarnwick::Ostra::Task::Progress>
TypeInfo<Com::Tarnwick::Ostra::Task::Progress>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Com::Tarnwick::Ostra::Task::Progress>();
}

}  // namespace Data
}  // namespace Kestro
