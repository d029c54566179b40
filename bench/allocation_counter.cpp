#include "bench/allocation_counter.hpp"

#include <cstdint>

#include "testing/replaced_operator_new.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

// Per thread, so that counting needs no atomic operation and the idle thread of the
// benchmark binary never disturbs a reading.
thread_local std::uint64_t allocations = 0;

}  // namespace

void Testing::BeforeEachAllocation() { ++allocations; }

std::uint64_t Bench::AllocationCount() { return allocations; }

}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
