// What the benchmarks share: a process set up as a long-running host, and the measuring
// loop of those that time one operation per iteration themselves (manual time) and count
// the heap allocations it makes.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <thread>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {

// For the whole run, one idle thread beside, so that the reference counts of shared
// pointers are updated atomically as they are in a host; and malloc keeps freed memory
// instead of returning it to the system: a long-running host reuses its heap, and
// otherwise every iteration of a large case would pay for page faults on fresh memory.
class HostLikeProcess {
 public:
  HostLikeProcess() : idle_([done = finish_.get_future()]() { done.wait(); }) {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, std::numeric_limits<int>::max());
  }
  HostLikeProcess(const HostLikeProcess&) = delete;
  HostLikeProcess& operator=(const HostLikeProcess&) = delete;
  ~HostLikeProcess() {
    finish_.set_value();
    idle_.join();
  }

 private:
  std::promise<void> finish_;
  std::thread idle_;
};

// What an operation made, and whether it succeeded.
template <class T>
struct Made {
  bool ok;
  T value;
};

inline bool Succeeded(bool ok) { return ok; }
template <class T>
bool Succeeded(const Made<T>& made) {
  return made.ok;
}

// Runs operation once per iteration and times it alone. It returns whether it succeeded,
// as a bool or a Made whose value is released after the clock has stopped; the first
// failure ends the benchmark with failure as its error. Counter: `allocs`, operator new
// calls per iteration.
template <class Operation>
void MeasureEach(benchmark::State& state, const char* failure, const Operation& operation) {
  using Clock = std::chrono::steady_clock;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCount();
    const Clock::time_point start = Clock::now();
    auto made = operation();
    const Clock::time_point stop = Clock::now();
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(made);
    if (!Succeeded(made)) {
      state.SkipWithError(failure);
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
