// Counts the heap allocations of the calling thread, for the benchmarks' allocation
// counters.
//
// The benchmark binary replaces the global operator new and delete
// (testing/replaced_operator_new.cpp); every form of operator new adds one to a counter of
// the thread that calls it, including the calls made inside the project's shared
// libraries, which bind to the executable's definitions. The counter only grows; take the
// difference of two readings.
#pragma once

#include <cstdint>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {

// The number of operator new calls made on this thread so far.
std::uint64_t AllocationCount();

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
