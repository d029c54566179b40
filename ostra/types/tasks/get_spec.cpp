/*
 * Implements a pair of optional flags that travel with any unknown fields, plus the traits that
 * name the type and create a default instance. Setters overwrite one flag and return the object
 * for chaining.
 */
#include "ostra/types/tasks/get_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

GetSpec::GetSpec() = default;

GetSpec::GetSpec(const GetSpec& other) = default;
GetSpec::GetSpec(GetSpec&& other) noexcept = default;
GetSpec& GetSpec::operator=(const GetSpec& other) = default;
GetSpec& GetSpec::operator=(GetSpec&& other) noexcept = default;
GetSpec::~GetSpec() = default;

// The flag has three states: unset, false and true. Testing the optional itself tells only whether
// it is set, so returnAll(false) still tests true.
GetSpec& GetSpec::returnAll(const boost::optional<bool>& value) {
  returnAll_ = value;
  return *this;
}

GetSpec& GetSpec::excludeResult(const boost::optional<bool>& value) {
  excludeResult_ = value;
  return *this;
}

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetSpec>::name() {
  return "com.tarnwick.ostra.tasks.get_spec";
}

std::shared_ptr<Com::Tarnwick::Ostra::TasksSvc::GetSpec>
TypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetSpec>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Com::Tarnwick::Ostra::TasksSvc::GetSpec>();
}

}  // namespace Data
}  // namespace Kestro
