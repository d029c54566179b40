// Every operation of the table, run with its first allocation failing, then its second,
// and so on to its last and a few beyond (sweep.hpp says what each run must give its
// caller). Each row's runs go in child processes, so that a run that ends the process is
// reported at its k and hides nothing of the others.
//
// A row's faults that are known today are marked in its last column: when a row fails
// only so, it is recorded as skipped with the reasons and every failing k.
//
// OSTRA_ALLOC_FAILURE_K=k or k1-k2 runs only those k of the selected rows, in this
// process, for a debugger.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ostra/types/tasks/method_inputs.hpp"
#include "tests/alloc_failure/operations.hpp"
#include "tests/alloc_failure/sweep.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {
namespace {

// Runs past the count, where no allocation fails: the run must be the reference run.
constexpr std::uint64_t kBeyond = 3;

// A fault that a row shows today, told by its kind and, when set, parts of its detail of
// which one must be there, separated by '|' (how a stack reads depends on the compiler).
struct KnownFault {
  Fault fault;
  const char* detailParts;
  const char* reason;
};

struct Row {
  const char* name;
  MakeOperation make;
  // Runs that fail only with these are a recorded skip with the reasons.
  std::array<const KnownFault*, 4> knownToFail;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

template <class Op, Answer answer>
std::unique_ptr<Operation> Call() {
  return std::make_unique<RoundTrip<Op>>(answer);
}

std::unique_ptr<Operation> TaskInfoToValue() {
  return std::make_unique<SendOperation<Task::Info>>(Testing::SampleTaskInfo());
}
std::unique_ptr<Operation> TaskInfoFromValue() {
  return std::make_unique<ReceiveOperation<Task::Info>>(Testing::SampleTaskInfo());
}
std::unique_ptr<Operation> TasksMapToValue() {
  return std::make_unique<SendOperation<Testing::TasksMap>>(Testing::SampleTasksMap());
}
std::unique_ptr<Operation> TasksMapFromValue() {
  return std::make_unique<ReceiveOperation<Testing::TasksMap>>(Testing::SampleTasksMap());
}
std::unique_ptr<Operation> TaskInfoMatchesGetOutput() {
  return std::make_unique<DefinitionCheck>(SendNative(Testing::ValidTaskInfo()).result,
                                           &TasksSvc::GetMethod::outputDef);
}
std::unique_ptr<Operation> ListInputMatchesItsDefinition() {
  return std::make_unique<DefinitionCheck>(SendNative(Testing::SampleListInput()).result,
                                           &TasksSvc::ListMethod::inputDef);
}
std::unique_ptr<Operation> FormatTwoArguments() {
  return std::make_unique<FormatOperation>("copy-the-archive-to-the-backup-volume", 12,
                                           "task copy-the-archive-to-the-backup-volume of 12");
}
std::unique_ptr<Operation> MessageRecord() {
  const std::string service = "com.tarnwick.ostra.tasks.with.a.long.name";
  const std::string method = "an-operation-with-a-long-name";
  return std::make_unique<MessageOperation>(
      service, method,
      ::Kestro::BaseMessage("kestro.provider.method.unknown",
                            "The service " + service + " has no operation '" + method + "'.",
                            {service, method}));
}

// Known to fail today.
constexpr KnownFault kInvokeArmsLate{
    Fault::kTwoOutcomes, "kestro.provider.call.abandoned",
    "LocalApiProvider::Invoke makes the call's guard, allocates the guarded callback and only "
    "then arms MarkAnsweredOnUnwind: when that allocation fails, the guard dies unanswered and "
    "the caller gets the abandoned error as well as std::bad_alloc out of the call"};
constexpr KnownFault kAbandonedAnswerLost{
    Fault::kNoOutcome, nullptr,
    "~CallGuard marks the call finished, then builds and delivers the abandoned answer inside a "
    "try that swallows everything: when that fails, the call gets no final answer"};
constexpr KnownFault kLaterAnswerLost{
    Fault::kNoOutcome, nullptr,
    "a later answer whose delivery fails is lost: the guard marks the call finished before the "
    "client's result wrapper reads the output, the result filter has closed itself, and the "
    "retried error goes into the closed filter"};
constexpr KnownFault kFormatCuts{
    Fault::kWrongResult, "a cut text",
    "Kestro::Format returns a cut text as if whole: libstdc++'s ostream::write swallows "
    "std::bad_alloc and only sets badbit (so do the message records built with it, the "
    "abandoned answer's among them)"};
constexpr KnownFault kReleaseAllocates{
    Fault::kTerminated, "MoveChildrenTo (|TakeChild (|(release_list.hpp:",
    "destroying a compound, list or optional value or a definition tree allocates on a noexcept "
    "path: the release lists push into a vector"};

const Row kRows[] = {
    {"TaskInfoToValue", &TaskInfoToValue, {&kReleaseAllocates}},
    {"TaskInfoFromValue", &TaskInfoFromValue, {&kReleaseAllocates}},
    {"TasksMapToValue", &TasksMapToValue, {&kReleaseAllocates}},
    {"TasksMapFromValue", &TasksMapFromValue, {&kReleaseAllocates}},
    {"TaskInfoMatchesGetOutput", &TaskInfoMatchesGetOutput, {&kReleaseAllocates}},
    {"ListInputMatchesItsDefinition", &ListInputMatchesItsDefinition, {&kReleaseAllocates}},
    {"FormatTwoArguments", &FormatTwoArguments, {&kFormatCuts}},
    {"MessageRecord", &MessageRecord, {&kFormatCuts}},
    {"TasksGetAnsweredAtOnce",
     &Call<TasksGet, Answer::kAtOnce>,
     {&kInvokeArmsLate, &kReleaseAllocates}},
    {"TasksGetAnsweredLater",
     &Call<TasksGet, Answer::kLater>,
     {&kInvokeArmsLate, &kLaterAnswerLost, &kReleaseAllocates}},
    {"TasksGetDropped",
     &Call<TasksGet, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts, &kReleaseAllocates}},
    {"TasksListAnsweredAtOnce",
     &Call<TasksList, Answer::kAtOnce>,
     {&kInvokeArmsLate, &kReleaseAllocates}},
    {"TasksListAnsweredLater",
     &Call<TasksList, Answer::kLater>,
     {&kInvokeArmsLate, &kLaterAnswerLost, &kReleaseAllocates}},
    {"TasksListDropped",
     &Call<TasksList, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts, &kReleaseAllocates}},
    {"TasksCancelAnsweredAtOnce",
     &Call<TasksCancel, Answer::kAtOnce>,
     {&kInvokeArmsLate, &kReleaseAllocates}},
    {"TasksCancelAnsweredLater",
     &Call<TasksCancel, Answer::kLater>,
     {&kInvokeArmsLate, &kReleaseAllocates}},
    {"TasksCancelDropped",
     &Call<TasksCancel, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts, &kReleaseAllocates}},
    {"SessionCreateAnsweredAtOnce", &Call<SessionCreate, Answer::kAtOnce>, {&kInvokeArmsLate}},
    {"SessionCreateAnsweredLater",
     &Call<SessionCreate, Answer::kLater>,
     {&kInvokeArmsLate, &kLaterAnswerLost}},
    {"SessionCreateDropped",
     &Call<SessionCreate, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts}},
    {"SessionDeleteAnsweredAtOnce", &Call<SessionDelete, Answer::kAtOnce>, {&kInvokeArmsLate}},
    {"SessionDeleteAnsweredLater", &Call<SessionDelete, Answer::kLater>, {&kInvokeArmsLate}},
    {"SessionDeleteDropped",
     &Call<SessionDelete, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts}},
    {"SessionGetAnsweredAtOnce",
     &Call<SessionGet, Answer::kAtOnce>,
     {&kInvokeArmsLate, &kReleaseAllocates}},
    {"SessionGetAnsweredLater",
     &Call<SessionGet, Answer::kLater>,
     {&kInvokeArmsLate, &kLaterAnswerLost, &kReleaseAllocates}},
    {"SessionGetDropped",
     &Call<SessionGet, Answer::kDropped>,
     {&kInvokeArmsLate, &kAbandonedAnswerLost, &kFormatCuts}},
};

bool HasAnyOf(const std::string& detail, const char* parts) {
  if (parts == nullptr) return true;
  std::istringstream alternatives(parts);
  std::string part;
  while (std::getline(alternatives, part, '|')) {
    if (detail.find(part) != std::string::npos) return true;
  }
  return false;
}

const KnownFault* KnownAs(const Row& row, const Finding& finding) {
  for (const KnownFault* known : row.knownToFail) {
    if (known != nullptr && known->fault == finding.fault &&
        HasAnyOf(finding.detail, known->detailParts)) {
      return known;
    }
  }
  return nullptr;
}

// The findings by fault and detail, each with its k as ranges: "3-5, 9".
std::string Report(const std::vector<Finding>& findings) {
  struct Group {
    Fault fault;
    std::string detail;
    std::vector<std::uint64_t> ks;
  };
  std::vector<Group> groups;
  for (const Finding& finding : findings) {
    auto group = groups.begin();
    while (group != groups.end() &&
           (group->fault != finding.fault || group->detail != finding.detail)) {
      ++group;
    }
    if (group == groups.end()) {
      groups.push_back({finding.fault, finding.detail, {}});
      group = groups.end() - 1;
    }
    group->ks.push_back(finding.k);
  }
  std::ostringstream text;
  for (const Group& group : groups) {
    text << "  " << Describe(group.fault);
    if (!group.detail.empty()) text << ": " << group.detail;
    text << "\n    at k = ";
    for (std::size_t i = 0; i < group.ks.size();) {
      std::size_t end = i;
      while (end + 1 < group.ks.size() && group.ks[end + 1] == group.ks[end] + 1) ++end;
      text << (i == 0 ? "" : ", ") << group.ks[i];
      if (end > i) text << "-" << group.ks[end];
      i = end + 1;
    }
    text << " (" << group.ks.size() << (group.ks.size() == 1 ? " run" : " runs") << ")\n";
  }
  return text.str();
}

// The k of OSTRA_ALLOC_FAILURE_K, when it is set.
bool RequestedRange(std::uint64_t& first, std::uint64_t& last) {
  const char* text = std::getenv("OSTRA_ALLOC_FAILURE_K");
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  first = std::strtoull(text, &end, 10);
  last = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : first;
  return true;
}

class AllocationFailureTest : public ::testing::TestWithParam<Row> {};

TEST_P(AllocationFailureTest, EveryAllocationFailsInTurn) {
  const Row& row = GetParam();
  // The first run makes what lives for the process (catalogues, per-thread blocks); the
  // count must hold still after it.
  RunOnce(row.make, 0);
  const RunResult counted = RunOnce(row.make, 0);
  const RunResult again = RunOnce(row.make, 0);
  ASSERT_TRUE(counted.findings.empty()) << "without any failure:\n" << Report(counted.findings);
  ASSERT_EQ(counted.allocations, again.allocations) << "the count must not change from run to run";
  const std::uint64_t total = counted.allocations;
  ASSERT_GT(total, 0u);

  std::uint64_t first = 1;
  std::uint64_t last = total + kBeyond;
  std::vector<Finding> findings;
  if (RequestedRange(first, last)) {
    for (std::uint64_t k = first; k <= last; ++k) {
      const RunResult run = RunOnce(row.make, k);
      findings.insert(findings.end(), run.findings.begin(), run.findings.end());
    }
  } else {
    findings = SweepInChildren(row.make, first, last, total);
  }
  std::cout << "[ sweep    ] " << row.name << ": " << total << " allocations, k = " << first << ".."
            << last << ", " << findings.size() << " failing\n";

  std::vector<Finding> unknown;
  std::vector<Finding> known;
  std::vector<const KnownFault*> seen;
  for (const Finding& finding : findings) {
    const KnownFault* mark = KnownAs(row, finding);
    (mark != nullptr ? known : unknown).push_back(finding);
    if (mark != nullptr && std::find(seen.begin(), seen.end(), mark) == seen.end()) {
      seen.push_back(mark);
    }
  }
  for (const KnownFault* mark : row.knownToFail) {
    if (mark != nullptr && std::find(seen.begin(), seen.end(), mark) == seen.end()) {
      std::cout << "[ sweep    ] marked known to fail, but no run failed so: the mark can go: "
                << mark->reason << "\n";
    }
  }
  std::string why;
  for (const KnownFault* mark : seen) why += std::string("\n  - ") + mark->reason;
  if (!unknown.empty()) {
    ADD_FAILURE() << unknown.size() << " failing runs:\n"
                  << Report(unknown)
                  << (known.empty() ? ""
                                    : "and runs known to fail today:" + why + "\n" + Report(known));
  } else if (!known.empty()) {
    GTEST_SKIP() << "known to fail today:" << why << "\n" << Report(known);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, AllocationFailureTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
