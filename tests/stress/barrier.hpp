// A reusable barrier for stress tests: the threads of a round start together, so that
// what each does next overlaps as often as it can. Made of atomics only; it orders what
// came before the barrier, nothing after it.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

class SpinBarrier {
 public:
  explicit SpinBarrier(std::size_t parties) : parties_(parties) {}

  void Wait() {
    const std::size_t round = round_.load(std::memory_order_acquire);
    if (waiting_.fetch_add(1, std::memory_order_acq_rel) + 1 == parties_) {
      waiting_.store(0, std::memory_order_relaxed);
      round_.store(round + 1, std::memory_order_release);
      return;
    }
    while (round_.load(std::memory_order_acquire) == round) std::this_thread::yield();
  }

 private:
  const std::size_t parties_;
  std::atomic<std::size_t> waiting_{0};
  std::atomic<std::size_t> round_{0};
};

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
