// The sweep of one operation: run it from a fresh state with the k-th allocation failing,
// for every k, and check what its caller got.
//
// What every run must give its caller, whichever allocation failed:
// - one outcome: the final callback once and no exception out of the call that started
//   the operation, or no final callback and std::bad_alloc out of that call (progress
//   callbacks do not count; an exception out of a later answer or drop, given after the
//   call returned, is the implementation's, not the caller's);
// - a result that is the whole reference result or an error the operation accepts, never
//   a cut text or a partial structure;
// - the same objects still serve: the next call, with no failure armed, gives the
//   reference result;
// - nothing kept: once its host is gone, no call chain holds the implementation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {

enum class Fault {
  kTwoOutcomes,
  kNoOutcome,
  kSeveralFinals,
  kOtherException,
  kWrongResult,
  kWrongInput,
  kNextCallFails,
  kChainKept,
  kCountDrift,
  kTerminated,
  kCrashed,
  kLeak,
};

// What a fault means, for the reports.
const char* Describe(Fault fault);

struct Finding {
  std::uint64_t k;
  Fault fault;
  std::string detail;
};

// The faults of one run.
class Findings {
 public:
  void Add(Fault fault, std::string detail) { faults_.push_back({0, fault, std::move(detail)}); }
  std::vector<Finding>& all() { return faults_; }

 private:
  std::vector<Finding> faults_;
};

// One operation with the objects that it runs on, made fresh for each run, with the
// failure unarmed. The sweep arms the failure around Start, Finish and Release.
class Operation {
 public:
  Operation() = default;
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  virtual ~Operation() = default;

  // The call that starts the operation: what leaves it is the caller's outcome.
  virtual void Start() = 0;
  // After Start returned: the answer the implementation gives later, or its drop. What
  // leaves it is not an outcome for the caller.
  virtual void Finish() {}
  // Unarmed: adds what is wrong with what the caller got; threw says whether
  // std::bad_alloc left Start.
  virtual void Check(bool threw, Findings& findings) = 0;
  // Releases what the operation delivered: destroying a result is part of using it.
  virtual void Release() = 0;
  // Unarmed: the same operation again on the same objects must give the reference result;
  // adds what it got otherwise.
  virtual void CheckNextCall(Findings& findings) = 0;
  // What must be gone once this object is: the implementation that the calls reached.
  virtual std::weak_ptr<const void> Watch() const { return std::weak_ptr<const void>(); }
};

using MakeOperation = std::unique_ptr<Operation> (*)();

// Adds what breaks the one-outcome rule: threw says whether an exception left the call,
// finals counts the final callbacks that ran, first says what the first one got.
void CheckOneOutcome(bool threw, std::size_t finals, const std::string& first, Findings& findings);

struct RunResult {
  std::uint64_t allocations = 0;  // counted while armed
  bool injected = false;          // whether the armed allocation was reached
  std::vector<Finding> findings;
};

// One run in this process with allocation k failing (0: none).
RunResult RunOnce(MakeOperation make, std::uint64_t k);

// RunOnce for every k in [first, last], in child processes so that a run that ends the
// process hides none of the others: such a run is reported at its k (std::terminate with
// what was pending, a signal, a sanitizer's exit), and a new child goes on from the next
// k. total is the operation's count of allocations: up to it, allocation k must be
// reached. Under AddressSanitizer a child that finishes its runs ends with a leak check.
std::vector<Finding> SweepInChildren(MakeOperation make, std::uint64_t first, std::uint64_t last,
                                     std::uint64_t total);

}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
