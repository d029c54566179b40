// The sweep itself, on operations that break the rules on purpose: each fault is
// reported at its k, and a run that ends its process hides none of the later ones.
#include "tests/alloc_failure/sweep.hpp"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {

// For gtest's messages; found by argument-dependent lookup.
void PrintTo(Fault fault, std::ostream* out) { *out << Describe(fault); }

namespace {

// One allocation that cannot be elided.
void Allocate() { ::operator delete(::operator new(8)); }

// Started by body, which counts the final callbacks it gives in finals.
template <void (*Body)(int& finals)>
class Scripted final : public Operation {
 public:
  void Start() override { Body(finals_); }
  void Check(bool threw, Findings& findings) override {
    CheckOneOutcome(threw, static_cast<std::size_t>(finals_), "a value", findings);
  }
  void Release() override {}
  void CheckNextCall(Findings& /*findings*/) override {}

 private:
  int finals_ = 0;
};

template <void (*Body)(int& finals)>
std::unique_ptr<Operation> Make() {
  return std::make_unique<Scripted<Body>>();
}

void Clean(int& finals) {
  Allocate();
  Allocate();
  ++finals;
}

void AnswersThenThrows(int& finals) {
  Allocate();
  ++finals;
  Allocate();
}

void SwallowsTheFailure(int& finals) {
  try {
    Allocate();
    ++finals;
  } catch (const std::bad_alloc&) {  // NOLINT(bugprone-empty-catch): the fault shown
  }
}

struct AllocatingRelease {
  // Implicitly noexcept.
  ~AllocatingRelease() { Allocate(); }
};

void AllocatesInADestructor(int& finals) {
  { const AllocatingRelease release; }
  ++finals;
}

// Its second allocation, when it fails, ends the process without std::terminate; its
// third is a fault that only a later child can show.
void AbortsAtTheSecond(int& finals) {
  Allocate();
  void* memory = ::operator new(8, std::nothrow);
  if (memory == nullptr) std::abort();
  ::operator delete(memory);
  ++finals;
  Allocate();
}

// Loses a block when its second allocation fails.
void LeaksOnFailure(int& finals) {
  void* kept = ::operator new(8);
  Allocate();
  ::operator delete(kept);
  ++finals;
}

TEST(SweepTest, ReportsEachFaultAtItsK) {
  struct Expected {
    std::uint64_t k;
    Fault fault;
    const char* detailPart;
  };
  struct Case {
    const char* name;
    MakeOperation make;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"clean", &Make<&Clean>, {}},
      {"answers, then throws", &Make<&AnswersThenThrows>, {{2, Fault::kTwoOutcomes, "a value"}}},
      {"swallows the failure", &Make<&SwallowsTheFailure>, {{1, Fault::kNoOutcome, ""}}},
      {"allocates in a destructor",
       &Make<&AllocatesInADestructor>,
       {{1, Fault::kTerminated, "std::bad_alloc pending"}}},
      {"aborts at the second",
       &Make<&AbortsAtTheSecond>,
       {{2, Fault::kCrashed, "signal 6"}, {3, Fault::kTwoOutcomes, "a value"}}},
  };
#if defined(__SANITIZE_ADDRESS__)
  const bool leakChecked = true;
#else
  const bool leakChecked = false;
#endif
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A child's leak check covers the runs it made; the report comes at its last k.
  all.push_back({"leaks on failure", &Make<&LeaksOnFailure>,
                 leakChecked ? std::vector<Expected>{{4, Fault::kLeak, "from 1 to 4"}}
                             : std::vector<Expected>{}});
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    const RunResult counted = RunOnce(c.make, 0);
    ASSERT_TRUE(counted.findings.empty());
    const std::vector<Finding> findings =
        SweepInChildren(c.make, 1, counted.allocations + 2, counted.allocations);
    std::vector<std::pair<std::uint64_t, Fault>> got;
    for (const Finding& finding : findings) got.push_back({finding.k, finding.fault});
    std::vector<std::pair<std::uint64_t, Fault>> want;
    for (const Expected& expected : c.expected) {
      if (want.empty() || want.back() != std::make_pair(expected.k, expected.fault)) {
        want.push_back({expected.k, expected.fault});
      }
    }
    EXPECT_EQ(got, want);
    for (const Expected& expected : c.expected) {
      for (const Finding& finding : findings) {
        if (finding.k == expected.k && finding.fault == expected.fault) {
          EXPECT_NE(finding.detail.find(expected.detailPart), std::string::npos) << finding.detail;
        }
      }
    }
  }
}

}  // namespace
}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
