/*
 * Routes the program's allocations through one hook and then to the C allocator. The plain and
 * array forms of operator new end in Allocate, the aligned ones in AllocateAligned; both call the
 * hook first and throw when memory runs out. The nothrow forms wrap the same two functions in
 * NoThrow, so there is one place for each kind of allocation. An allocation inside the hook that
 * uses operator new comes back here and calls the hook again.
 */
#include "testing/replaced_operator_new.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

using Com::Tarnwick::Ostra::Testing::BeforeEachAllocation;

// The hook runs before malloc, so when it throws there is no block to give back.
void* Allocate(std::size_t size) {
  BeforeEachAllocation();
  // malloc(0) may return null; operator new must not.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  BeforeEachAllocation();
  // The sum rounds up to the next multiple: 20 bytes at alignment 16 give (20 + 15) / 16 * 16 =
  // 32, and 0 bytes count as 1 and give 16.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
  void* memory = std::aligned_alloc(align, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// Takes the lambda by its own type, since a std::function might allocate and so enter the hook
// itself. Only std::bad_alloc becomes null; another exception would leave a noexcept function and
// end the process.
template <class F>
void* NoThrow(F allocate) noexcept {
  try {
    return allocate();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// The replacements must be visible to the shared libraries, whatever the visibility preset.
#define OSTRA_REPLACEMENT __attribute__((visibility("default")))

OSTRA_REPLACEMENT void* operator new(std::size_t size) { return Allocate(size); }
// Calls Allocate directly rather than the single-object form; either way the hook must run once
// per array, or counts would be off.
OSTRA_REPLACEMENT void* operator new[](std::size_t size) { return Allocate(size); }
OSTRA_REPLACEMENT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([size] { return Allocate(size); });
}
OSTRA_REPLACEMENT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([size] { return Allocate(size); });
}
OSTRA_REPLACEMENT void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
OSTRA_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
OSTRA_REPLACEMENT void* operator new(std::size_t size, std::align_val_t alignment,
                                     const std::nothrow_t&) noexcept {
  return NoThrow([size, alignment] { return AllocateAligned(size, alignment); });
}
OSTRA_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t alignment,
                                       const std::nothrow_t&) noexcept {
  return NoThrow([size, alignment] { return AllocateAligned(size, alignment); });
}

// Every delete goes to free: every block comes from malloc or aligned_alloc.
OSTRA_REPLACEMENT void operator delete(void* memory) noexcept { std::free(memory); }
OSTRA_REPLACEMENT void operator delete[](void* memory) noexcept { std::free(memory); }
OSTRA_REPLACEMENT void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
OSTRA_REPLACEMENT void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// The nothrow deletes are what a new expression calls when the constructor throws after a nothrow
// new.
OSTRA_REPLACEMENT void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
// Memory from aligned_alloc is released by plain free, so the alignment is not needed here.
OSTRA_REPLACEMENT void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete(void* memory, std::align_val_t,
                                       const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete[](void* memory, std::align_val_t,
                                         const std::nothrow_t&) noexcept {
  std::free(memory);
}
