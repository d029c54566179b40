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

// The calling thread's return addresses, appended to a report's detail.
std::string RawStack();

// Replaces each raw stack in details with the first functions of the project where the
// process ended, innermost first, each with its file and line: below the terminate
// machinery and, when the stack still holds the failed allocation (GCC calls terminate
// from the unwinder, before the frames between the throw and the noexcept function are
// gone), below that.
void NameStacks(const std::vector<std::string*>& details);

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
