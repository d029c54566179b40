// Every replaceable form of the global operator new and delete, on malloc and free, with
// one hook that the program defines: the benchmarks count allocations with it, the
// allocation-failure program fails one. Only those programs compile
// replaced_operator_new.cpp; the project's shared libraries bind to its definitions, so
// their allocations pass the hook too. Blocks come from malloc or aligned_alloc, so
// AddressSanitizer still sees every one.
#pragma once

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

// Called by every form of operator new before it allocates, on the allocating thread. It
// may throw std::bad_alloc: the throwing forms pass it on, the nothrow forms return null.
void BeforeEachAllocation();

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
