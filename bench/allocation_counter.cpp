#include "bench/allocation_counter.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {
namespace {

// Per thread, so that counting needs no atomic operation and the idle thread of the
// benchmark binary never disturbs a reading.
thread_local std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null; operator new must not.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
  void* memory = std::aligned_alloc(align, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

std::uint64_t AllocationCount() { return allocations; }

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

// The replacements must be visible to the shared libraries, whatever the visibility preset.
#define OSTRA_BENCH_VISIBLE __attribute__((visibility("default")))

using Com::Tarnwick::Ostra::Bench::Allocate;
using Com::Tarnwick::Ostra::Bench::AllocateAligned;

OSTRA_BENCH_VISIBLE void* operator new(std::size_t size) { return Allocate(size); }
OSTRA_BENCH_VISIBLE void* operator new[](std::size_t size) { return Allocate(size); }
OSTRA_BENCH_VISIBLE void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
OSTRA_BENCH_VISIBLE void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
OSTRA_BENCH_VISIBLE void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
OSTRA_BENCH_VISIBLE void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
OSTRA_BENCH_VISIBLE void* operator new(std::size_t size, std::align_val_t alignment,
                                       const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
OSTRA_BENCH_VISIBLE void* operator new[](std::size_t size, std::align_val_t alignment,
                                         const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

OSTRA_BENCH_VISIBLE void operator delete(void* memory) noexcept { std::free(memory); }
OSTRA_BENCH_VISIBLE void operator delete[](void* memory) noexcept { std::free(memory); }
OSTRA_BENCH_VISIBLE void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
OSTRA_BENCH_VISIBLE void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete(void* memory, std::align_val_t,
                                         const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_BENCH_VISIBLE void operator delete[](void* memory, std::align_val_t,
                                           const std::nothrow_t&) noexcept {
  std::free(memory);
}
