/*
 * Implements the input records of the three task operations and the type names they report. A
 * record stores its arguments unchecked; the Validator specialisations for these types judge it
 * afterwards. The special members are defaulted, so what a copy or move does to each member is
 * decided by that member's own type.
 */
#include "ostra/types/tasks/method_inputs.hpp"

#include <kestro/basic_types.hpp>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

GetMethod::Input::Input() = default;
// The identifier is copied, while the specification pointer goes on referring to the caller's
// const object. An empty pointer means that no specification was given, and validation then skips
// it.
GetMethod::Input::Input(const std::string& taskId,
                        const ::Kestro::OptionalPtr<const GetSpec>& getSpec)
    : task(taskId), spec(getSpec) {}
GetMethod::Input::Input(const Input& other) = default;
// The source's spec remains usable after this move but not after the move assignment below, so
// code must not depend on either outcome for a moved-from record.
GetMethod::Input::Input(Input&& other) noexcept = default;
GetMethod::Input& GetMethod::Input::operator=(const Input& other) = default;
GetMethod::Input& GetMethod::Input::operator=(Input&& other) noexcept = default;
GetMethod::Input::~Input() = default;

// The argument goes unnamed because there is nothing to take from it, and self-assignment needs no
// check.
GetMethod& GetMethod::operator=(const GetMethod&) { return *this; }
GetMethod& GetMethod::operator=(GetMethod&&) noexcept { return *this; }

ListMethod::Input::Input() = default;
// Either pointer may be empty independently of the other; the two describe separate things, which
// tasks to list and what to return for each.
ListMethod::Input::Input(const ::Kestro::OptionalPtr<const FilterSpec>& filter,
                         const ::Kestro::OptionalPtr<const GetSpec>& result)
    : filterSpec(filter), resultSpec(result) {}
ListMethod::Input::Input(const Input& other) = default;
ListMethod::Input::Input(Input&& other) noexcept = default;
ListMethod::Input& ListMethod::Input::operator=(const Input& other) = default;
ListMethod::Input& ListMethod::Input::operator=(Input&& other) noexcept = default;
ListMethod::Input::~Input() = default;

ListMethod& ListMethod::operator=(const ListMethod&) { return *this; }
ListMethod& ListMethod::operator=(ListMethod&&) noexcept { return *this; }

CancelMethod::Input::Input() = default;
CancelMethod::Input::Input(const std::string& taskId) : task(taskId) {}
CancelMethod::Input::Input(const Input& other) = default;
CancelMethod::Input::Input(Input&& other) noexcept = default;
CancelMethod::Input& CancelMethod::Input::operator=(const Input& other) = default;
CancelMethod::Input& CancelMethod::Input::operator=(Input&& other) noexcept = default;
CancelMethod::Input::~Input() = default;

CancelMethod& CancelMethod::operator=(const CancelMethod&) { return *this; }
CancelMethod& CancelMethod::operator=(CancelMethod&&) noexcept { return *this; }

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

// Delegating keeps the name equal to the framework's own. As the three records share it, the name
// cannot tell which operation a record belongs to.
std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input>::name() {
  return TypeInfo<OperationInput>::name();
}

std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input>::name() {
  return TypeInfo<OperationInput>::name();
}

std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input>::name() {
  return TypeInfo<OperationInput>::name();
}

}  // namespace Data
}  // namespace Kestro
