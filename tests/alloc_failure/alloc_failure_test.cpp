// Every operation of the table, run with its first allocation failing, then its second,
// and so on to its last and a few beyond (sweep.hpp says what each run must give its
// caller). Each row's runs go in child processes, so that a run that ends the process is
// reported at its k and hides nothing of the others.
//
// OSTRA_ALLOC_FAILURE_K=k or k1-k2 runs only those k of the selected rows, in this
// process, for a debugger.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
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

// One operation to sweep. The name becomes the end of the test's name, so it must be unique and
// hold only letters, digits and underscores, as GoogleTest demands.
struct Row {
  const char* name;
  MakeOperation make;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failing test would show the bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The operation and the answer are template arguments, so that each combination is a plain
// function without parameters and fits Row::make like the handwritten ones below.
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
// The value is converted while the operation is being made, so the check receives a finished
// value. ValidTaskInfo is used because its failed status lets every member be set, which the
// output definition requires.
std::unique_ptr<Operation> TaskInfoMatchesGetOutput() {
  return std::make_unique<DefinitionCheck>(SendNative(Testing::ValidTaskInfo()).result,
                                           &TasksSvc::GetMethod::outputDef);
}
std::unique_ptr<Operation> ListInputMatchesItsDefinition() {
  return std::make_unique<DefinitionCheck>(SendNative(Testing::SampleListInput()).result,
                                           &TasksSvc::ListMethod::inputDef);
}
// The first argument has 37 characters, more than the common standard libraries keep inside a
// std::string, so copying it needs an allocation that can fail. A short name would leave fewer
// failure points.
std::unique_ptr<Operation> FormatTwoArguments() {
  return std::make_unique<FormatOperation>("copy-the-archive-to-the-backup-volume", 12,
                                           "task copy-the-archive-to-the-backup-volume of 12");
}
// The names are long for the same reason. They must be the same strings in the message text and in
// its argument list, which is why both are built from the two locals.
std::unique_ptr<Operation> MessageRecord() {
  const std::string service = "com.tarnwick.ostra.tasks.with.a.long.name";
  const std::string method = "an-operation-with-a-long-name";
  return std::make_unique<MessageOperation>(
      service, method,
      ::Kestro::BaseMessage("kestro.provider.method.unknown",
                            "The service " + service + " has no operation '" + method + "'.",
                            {service, method}));
}

// Each service operation has three rows, one for each Answer: at once, later and dropped. A new
// operation needs all three to be covered equally.
const Row kRows[] = {
    {"TaskInfoToValue", &TaskInfoToValue},
    {"TaskInfoFromValue", &TaskInfoFromValue},
    {"TasksMapToValue", &TasksMapToValue},
    {"TasksMapFromValue", &TasksMapFromValue},
    {"TaskInfoMatchesGetOutput", &TaskInfoMatchesGetOutput},
    {"ListInputMatchesItsDefinition", &ListInputMatchesItsDefinition},
    {"FormatTwoArguments", &FormatTwoArguments},
    {"MessageRecord", &MessageRecord},
    {"TasksGetAnsweredAtOnce", &Call<TasksGet, Answer::kAtOnce>},
    {"TasksGetAnsweredLater", &Call<TasksGet, Answer::kLater>},
    {"TasksGetDropped", &Call<TasksGet, Answer::kDropped>},
    {"TasksListAnsweredAtOnce", &Call<TasksList, Answer::kAtOnce>},
    {"TasksListAnsweredLater", &Call<TasksList, Answer::kLater>},
    {"TasksListDropped", &Call<TasksList, Answer::kDropped>},
    {"TasksCancelAnsweredAtOnce", &Call<TasksCancel, Answer::kAtOnce>},
    {"TasksCancelAnsweredLater", &Call<TasksCancel, Answer::kLater>},
    {"TasksCancelDropped", &Call<TasksCancel, Answer::kDropped>},
    {"SessionCreateAnsweredAtOnce", &Call<SessionCreate, Answer::kAtOnce>},
    {"SessionCreateAnsweredLater", &Call<SessionCreate, Answer::kLater>},
    {"SessionCreateDropped", &Call<SessionCreate, Answer::kDropped>},
    {"SessionDeleteAnsweredAtOnce", &Call<SessionDelete, Answer::kAtOnce>},
    {"SessionDeleteAnsweredLater", &Call<SessionDelete, Answer::kLater>},
    {"SessionDeleteDropped", &Call<SessionDelete, Answer::kDropped>},
    {"SessionGetAnsweredAtOnce", &Call<SessionGet, Answer::kAtOnce>},
    {"SessionGetAnsweredLater", &Call<SessionGet, Answer::kLater>},
    {"SessionGetDropped", &Call<SessionGet, Answer::kDropped>},
};

// The findings by fault and detail, each with its k as ranges: "3-5, 9".
std::string Report(const std::vector<Finding>& findings) {
  struct Group {
    Fault fault;
    std::string detail;
    std::vector<std::uint64_t> ks;
  };
  // Groups stay in the order in which their first finding appeared; the linear search is enough
  // for a handful of distinct faults.
  std::vector<Group> groups;
  for (const Finding& finding : findings) {
    auto group = groups.begin();
    while (group != groups.end() &&
           (group->fault != finding.fault || group->detail != finding.detail)) {
      ++group;
    }
    if (group == groups.end()) {
      groups.push_back({finding.fault, finding.detail, {}});
      // push_back may have moved the vector's storage, so the old iterator must not be used again.
      group = groups.end() - 1;
    }
    group->ks.push_back(finding.k);
  }
  std::ostringstream text;
  for (const Group& group : groups) {
    text << "  " << Describe(group.fault);
    if (!group.detail.empty()) text << ": " << group.detail;
    text << "\n    at k = ";
    // Joins neighbouring k into ranges. For 3, 4, 5, 9 the inner loop moves end from index 0 to 2
    // and prints "3-5", then i becomes 3 and ", 9" follows, with "(4 runs)" at the end. Only
    // ascending neighbours are joined, so the findings should arrive in order of k.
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
  // strtoull stops at the first character that is no digit: "7-9" stops at the dash and gives 7 to
  // 9, while "7" gives 7 to 7.
  last = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : first;
  return true;
}

class AllocationFailureTest : public ::testing::TestWithParam<Row> {};

// Counts the allocations of a run without failure, then repeats the operation with each k in turn.
// A k of 0 asks for no failure.
TEST_P(AllocationFailureTest, EveryAllocationFailsInTurn) {
  const Row& row = GetParam();
  // The first run makes what lives for the process (catalogues, per-thread blocks); the
  // count must hold still after it.
  RunOnce(row.make, 0);
  const RunResult counted = RunOnce(row.make, 0);
  const RunResult again = RunOnce(row.make, 0);
  // These checks come before the sweep because its results mean nothing if the operation already
  // fails undisturbed, or if allocation k is a different one in the next run.
  ASSERT_TRUE(counted.findings.empty()) << "without any failure:\n" << Report(counted.findings);
  ASSERT_EQ(counted.allocations, again.allocations) << "the count must not change from run to run";
  const std::uint64_t total = counted.allocations;
  ASSERT_GT(total, 0u);

  std::uint64_t first = 1;
  // With 40 allocations the sweep covers k = 1 to 43; the last three find nothing to fail.
  std::uint64_t last = total + kBeyond;
  std::vector<Finding> findings;
  if (RequestedRange(first, last)) {
    // A run that ends the process here ends the whole test, which lets a debugger stop at the
    // spot.
    for (std::uint64_t k = first; k <= last; ++k) {
      const RunResult run = RunOnce(row.make, k);
      findings.insert(findings.end(), run.findings.begin(), run.findings.end());
    }
  } else {
    findings = SweepInChildren(row.make, first, last, total);
  }
  // Printed for passing rows too, so the log shows how many allocations each sweep covered.
  std::cout << "[ sweep    ] " << row.name << ": " << total << " allocations, k = " << first << ".."
            << last << ", " << findings.size() << " failing\n";

  EXPECT_TRUE(findings.empty()) << findings.size() << " failing runs:\n" << Report(findings);
}

// Names each test after its row instead of its index, so a filter can select one, for example
// Operations/AllocationFailureTest.EveryAllocationFailsInTurn/TasksGetDropped, and still does when
// rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Operations, AllocationFailureTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
