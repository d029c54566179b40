// The progress record that travels with every delivery of a call's outcome.
#pragma once

#include <cstdint>

namespace Kestro {

// Three counters on one scale: first is where the scale starts, second where it ends and
// third how far the call has come. The provider side reads a progress whose third counter
// equals its second as complete: with no value and no error it ends the call with the
// framework's termination result. Every value or error delivery carries complete().
//
// There is deliberately no default constructor: {0, 0, 0} would read as complete.
struct Progress {
  constexpr Progress(std::int64_t firstCounter, std::int64_t secondCounter,
                     std::int64_t thirdCounter)
      : first(firstCounter), second(secondCounter), third(thirdCounter) {}

  // {0, 1, 1}: what final deliveries carry.
  static constexpr Progress complete() { return Progress(0, 1, 1); }

  // True when the third counter has reached the second.
  constexpr bool isComplete() const { return third == second; }

  friend constexpr bool operator==(const Progress& a, const Progress& b) {
    return a.first == b.first && a.second == b.second && a.third == b.third;
  }
  friend constexpr bool operator!=(const Progress& a, const Progress& b) { return !(a == b); }

  std::int64_t first;
  std::int64_t second;
  std::int64_t third;
};

}  // namespace Kestro
