// Where a child process ended, named in the parent: the child records the return
// addresses of its stack as text (it is about to end and must do little), and the parent
// names them after the sweep, with one addr2line per module for all the stacks of a row.
#pragma once

#include <string>
#include <vector>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {

// What the stack is read below: the failed allocation (an exception then left a noexcept
// function further down), or the terminate machinery.
enum class StackFrom { kFailedAllocation, kTerminate };

// The calling thread's return addresses, appended to a report's detail.
std::string RawStack(StackFrom from);

// Replaces each raw stack in details with the project's first functions below its start,
// innermost first, each with its file and line.
void NameStacks(const std::vector<std::string*>& details);

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
