#include "tests/alloc_failure/failing_allocator.hpp"

#include <cstdint>
#include <new>

#include "testing/replaced_operator_new.hpp"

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

}  // namespace AllocFailure

void Testing::BeforeEachAllocation() {
  if (AllocFailure::FailThisOne()) throw std::bad_alloc();
}

}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
