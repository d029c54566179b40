/*
 * Implements a value type made of independent optional members, together with the traits that name
 * it and create it. Each setter replaces its whole member with a copy of the argument and returns
 * the same object, so calls can be chained in any order. Nothing is checked or normalised on the
 * way in.
 */
#include "ostra/types/tasks/filter_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

FilterSpec::FilterSpec() = default;

FilterSpec::FilterSpec(const FilterSpec& other) = default;
FilterSpec::FilterSpec(FilterSpec&& other) noexcept = default;
FilterSpec& FilterSpec::operator=(const FilterSpec& other) = default;
FilterSpec& FilterSpec::operator=(FilterSpec&& other) noexcept = default;
FilterSpec::~FilterSpec() = default;

// An empty set still leaves the member set; passing boost::none is what unsets it again.
FilterSpec& FilterSpec::tasks(const boost::optional<std::set<std::string>>& value) {
  tasks_ = value;
  return *this;
}

FilterSpec& FilterSpec::services(const boost::optional<std::set<std::string>>& value) {
  services_ = value;
  return *this;
}

FilterSpec& FilterSpec::operations(const boost::optional<std::set<std::string>>& value) {
  operations_ = value;
  return *this;
}

FilterSpec& FilterSpec::status(
    const boost::optional<std::set<::Com::Tarnwick::Ostra::Task::Status>>& value) {
  status_ = value;
  return *this;
}

// The list is copied but the identifiers are not: the stored pointers refer to the caller's own
// const objects.
FilterSpec& FilterSpec::targets(
    const boost::optional<
        std::list<std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::DynamicID>>>& value) {
  targets_ = value;
  return *this;
}

FilterSpec& FilterSpec::users(const boost::optional<std::set<std::string>>& value) {
  users_ = value;
  return *this;
}

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>::name() {
  return "com.tarnwick.ostra.tasks.filter_spec";
}

std::shared_ptr<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>
TypeInfo<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  // The caller owns the new object and may change it without affecting the result of another call.
  return std::make_shared<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>();
}

}  // namespace Data
}  // namespace Kestro
