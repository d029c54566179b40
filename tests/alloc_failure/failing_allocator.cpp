#include "tests/alloc_failure/failing_allocator.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {
namespace {

// Constant-initialised, so that operator new may use it before main and in any thread.
struct SwitchState {
  bool armed;
  bool paused;
  bool injected;
  std::uint64_t counted;
  std::uint64_t failAt;
};

thread_local SwitchState state{false, false, false, 0, 0};

// Counts one allocation; true when it is the one to fail.
bool FailThisOne() {
  SwitchState& s = state;
  if (!s.armed || s.paused) return false;
  ++s.counted;
  if (s.counted != s.failAt) return false;
  s.injected = true;
  return true;
}

}  // namespace

void Arm(std::uint64_t failAt) { state = SwitchState{true, false, false, 0, failAt}; }

std::uint64_t Disarm() {
  state.armed = false;
  return state.counted;
}

bool Injected() { return state.injected; }

Unarmed::Unarmed() : wasPaused_(state.paused) { state.paused = true; }

Unarmed::~Unarmed() { state.paused = wasPaused_; }

namespace detail {

void* Allocate(std::size_t size) {
  if (FailThisOne()) throw std::bad_alloc();
  // malloc(0) may return null; operator new must not.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (FailThisOne()) throw std::bad_alloc();
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
  void* memory = std::aligned_alloc(align, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

template <class F>
void* NoThrow(F allocate) noexcept {
  try {
    return allocate();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace detail
}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

// The replacements must be visible to the shared libraries, whatever the visibility preset.
#define OSTRA_REPLACEMENT __attribute__((visibility("default")))

using Com::Tarnwick::Ostra::AllocFailure::detail::Allocate;
using Com::Tarnwick::Ostra::AllocFailure::detail::AllocateAligned;
using Com::Tarnwick::Ostra::AllocFailure::detail::NoThrow;

OSTRA_REPLACEMENT void* operator new(std::size_t size) { return Allocate(size); }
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
OSTRA_REPLACEMENT void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
OSTRA_REPLACEMENT void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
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
