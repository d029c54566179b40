// Time and heap allocations of one whole call on both roads, beside the sum of the parts
// of it that are known to cost: tasks "get" answered with a fully populated task info and
// tasks "list" answered with 100 of them.
//
// round_trip/<case>: the client stub, the API stub, the in-process provider, the method
// signal with its input check, the input filter with its conversion and validation, an
// implementation that answers at once, the result filter with its conversion, the result
// check with its output check, and the client's result wrapper with its reading, until the
// caller's handle holds the native result.
//
// part/<case>/<part>: the known parts one by one, on the values of the same call: the
// client's input conversion (input_to_value), the provider's reading of it
// (input_from_value), the provider's output conversion (output_to_value), the input and
// output definition checks (definition_checks) and the client's reading of the output
// (output_from_value). parts_sum/<case> runs the five in a row in one iteration.
//
// Every iteration times one whole operation including the release of everything it made,
// so the round trip and its parts are measured alike. Counters: `allocs`, operator new
// calls per iteration. After the run the binary prints, per case, the round trip over the
// sum of its parts against the target of 1.5, and the allocations of both.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <kestro/data/definition_check.hpp>
#include <kestro/messages/locale_spec.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "bench/bench_values.hpp"
#include "bench/measure.hpp"
#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "ostra/types/method_descriptors.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
namespace TasksSvc = ::Com::Tarnwick::Ostra::TasksSvc;
using Data::DataValuePtr;
using ActivationPtr = std::shared_ptr<::Kestro::Core::AsyncActivation>;
template <class T>
using Result = ::Kestro::AsyncResult<T, ::Kestro::AsyncResultTerminateCbPolicy>;
using TaskPtr = std::shared_ptr<const Ostra::Task::Info>;

constexpr double kTarget = 1.5;

// Fully populated, and valid for the output definition: a failed task may carry every
// member.
Ostra::Task::Info ValidTaskInfo(int index) {
  Ostra::Task::Info info = Bench::MakeTaskInfo(index);
  info.status(Ostra::Task::Status::FAILED);
  return info;
}

Bench::TasksMap ValidTasksMap(int size) {
  Bench::TasksMap tasks;
  for (int i = 0; i < size; ++i) {
    tasks.emplace(Bench::TaskKey(i), std::make_shared<const Ostra::Task::Info>(ValidTaskInfo(i)));
  }
  return tasks;
}

// Answers every call at once with the values it was made with.
class Implementation : public TasksSvc::AsyncServiceInterface {
 public:
  Implementation(TaskPtr task, Bench::TasksMap tasks)
      : task_(std::move(task)), tasks_(std::move(tasks)) {}

  void Get(const std::string&, const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
           const ActivationPtr&, const Result<TaskPtr>& result) override {
    result(task_);
  }
  void List(const ::Kestro::OptionalPtr<const TasksSvc::FilterSpec>&,
            const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
            const Result<Bench::TasksMap>& result) override {
    result(tasks_);
  }
  void Cancel(const std::string&, const ActivationPtr&,
              const Result<::Kestro::Void>& result) override {
    result(::Kestro::Void());
  }

 private:
  const TaskPtr task_;
  const Bench::TasksMap tasks_;
};

// The values of one case: the input record, what the client sends, the answer and what
// the provider sends back, with the operation's definitions.
template <class Input, class Output>
struct Case {
  Input input;
  Output output;
  DataValuePtr inputValue;
  DataValuePtr outputValue;
  std::shared_ptr<const Data::DataDefinition> inputDefinition;
  std::shared_ptr<const Data::DataDefinition> outputDefinition;
};

template <class Descriptor, class Output>
Case<typename Descriptor::Input, Output> MakeCase(typename Descriptor::Input input, Output output) {
  Case<typename Descriptor::Input, Output> c{
      std::move(input), std::move(output),      nullptr,
      nullptr,          Descriptor::inputDef(), Descriptor::outputDef()};
  std::list<::Kestro::BaseMessage> messages;
  Data::NativeToValueAdapter::Adapt(c.input, &c.inputValue, messages);
  Data::NativeToValueAdapter::Adapt(c.output, &c.outputValue, messages);
  if (!messages.empty() || !Data::MatchesDefinition(c.inputValue, c.inputDefinition, messages) ||
      !Data::MatchesDefinition(c.outputValue, c.outputDefinition, messages)) {
    std::fprintf(stderr, "%s: the sample values do not pass: %s\n",
                 Descriptor::methodName().c_str(),
                 messages.empty() ? "" : messages.front().defaultMessage.c_str());
    std::exit(1);
  }
  return c;
}

const auto& GetCase() {
  static const auto c = MakeCase<TasksSvc::GetMethod>(
      TasksSvc::GetMethod::Input(Bench::TaskKey(7),
                                 std::make_shared<const TasksSvc::GetSpec>(
                                     TasksSvc::GetSpec().returnAll(true).excludeResult(false))),
      std::make_shared<const Ostra::Task::Info>(ValidTaskInfo(7)));
  return c;
}

const auto& ListCase() {
  static const auto c = MakeCase<TasksSvc::ListMethod>(
      TasksSvc::ListMethod::Input(
          std::make_shared<const TasksSvc::FilterSpec>(Bench::MakeFilterSpec(3)),
          std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true))),
      ValidTasksMap(100));
  return c;
}

// One host: the bound implementation registered with an in-process provider, and a stub.
struct Host {
  std::shared_ptr<::Kestro::Provider::LocalApiProvider> provider =
      ::Kestro::Provider::LocalApiProvider::GetInstance();
  std::shared_ptr<TasksSvc::AsyncServiceStub> stub =
      TasksSvc::AsyncServiceStub::GetInstance(::Kestro::Stub::AsyncApiStub::GetInstance(provider));

  Host() {
    provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(
        std::make_shared<Implementation>(GetCase().output, ListCase().output)));
  }
};

Host& TheHost() {
  static Host host;
  return host;
}

// Runs one operation per iteration; it returns false when it failed.
template <class Operation>
void Measure(benchmark::State& state, const Operation& operation) {
  Bench::MeasureEach(state, "the operation failed", operation);
}

// The client's handle: true once it holds a value.
template <class T>
bool Call(const std::function<void(const Result<T>&)>& send) {
  bool received = false;
  send(Result<T>([&received](const boost::optional<T>& value,
                             const std::shared_ptr<const Data::ErrorValue>& error,
                             const ::Kestro::Progress&) {
    received = value && !error;
    benchmark::DoNotOptimize(value);
  }));
  return received;
}

bool GetRoundTrip() {
  const auto& c = GetCase();
  return Call<TaskPtr>([&c](const Result<TaskPtr>& result) {
    TheHost().stub->Get(c.input.task, c.input.spec, nullptr, result);
  });
}

bool ListRoundTrip() {
  const auto& c = ListCase();
  return Call<Bench::TasksMap>([&c](const Result<Bench::TasksMap>& result) {
    TheHost().stub->List(c.input.filterSpec, c.input.resultSpec, nullptr, result);
  });
}

// The five parts, each on the values of its case. The client converts under a new
// default request localizer per call, the provider under the activation's.
template <class C>
bool InputToValue(const C& c) {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  return Data::NativeToValueAdapter::Adapt(c.input, &value, messages);
}

template <class C>
bool InputFromValue(const C& c) {
  decltype(c.input) record;
  std::list<::Kestro::BaseMessage> messages;
  return Data::ValueToNativeAdapter::Adapt(c.inputValue, &record, messages);
}

template <class C>
bool OutputToValue(const C& c) {
  static const ::Kestro::L10n::RequestLocalizer localizer =
      ::Kestro::L10n::MakeDefaultRequestLocalizer();
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  return Data::NativeToValueAdapter::Adapt(c.output, &value, messages, localizer);
}

template <class C>
bool DefinitionChecks(const C& c) {
  std::list<::Kestro::BaseMessage> messages;
  return Data::MatchesDefinition(c.inputValue, c.inputDefinition, messages) &&
         Data::MatchesDefinition(c.outputValue, c.outputDefinition, messages);
}

template <class C>
bool OutputFromValue(const C& c) {
  decltype(c.output) output;
  std::list<::Kestro::BaseMessage> messages;
  return Data::ValueToNativeAdapter::Adapt(c.outputValue, &output, messages);
}

template <class C>
bool AllParts(const C& c) {
  return InputToValue(c) & InputFromValue(c) & OutputToValue(c) & DefinitionChecks(c) &
         OutputFromValue(c);
}

template <class C>
void RegisterCase(const std::string& name, const C& (*sample)(), bool (*roundTrip)(),
                  benchmark::IterationCount iterations) {
  using Part = bool (*)(const C&);
  const std::pair<const char*, Part> parts[] = {{"input_to_value", &InputToValue<C>},
                                                {"input_from_value", &InputFromValue<C>},
                                                {"output_to_value", &OutputToValue<C>},
                                                {"definition_checks", &DefinitionChecks<C>},
                                                {"output_from_value", &OutputFromValue<C>}};
  std::vector<benchmark::internal::Benchmark*> registered;
  registered.push_back(benchmark::RegisterBenchmark(
      ("round_trip/" + name).c_str(),
      [roundTrip](benchmark::State& state) { Measure(state, roundTrip); }));
  registered.push_back(benchmark::RegisterBenchmark(("parts_sum/" + name).c_str(),
                                                    [sample](benchmark::State& state) {
                                                      const C& c = sample();
                                                      Measure(state, [&c] { return AllParts(c); });
                                                    }));
  for (const auto& part : parts) {
    const Part run = part.second;
    registered.push_back(benchmark::RegisterBenchmark(
        ("part/" + name + "/" + part.first).c_str(), [sample, run](benchmark::State& state) {
          const C& c = sample();
          Measure(state, [&c, run] { return run(c); });
        }));
  }
  for (auto* benchmark : registered) {
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
    if (iterations > 0) benchmark->Iterations(iterations);
  }
}

// Prints as the console does, and keeps the time and allocations of every benchmark (the
// median when repetitions ran) for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

  struct Figures {
    double time = 0;
    double allocs = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      if (run.run_type == Run::RT_Iteration && medians_.count(run.run_name.function_name) > 0)
        continue;
      Figures& figures = figures_[run.run_name.function_name];
      figures.time = run.GetAdjustedRealTime();
      const auto allocs = run.counters.find("allocs");
      if (allocs != run.counters.end()) figures.allocs = allocs->second.value;
      if (median) medians_.insert(run.run_name.function_name);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // One line per case that ran completely; false when a ratio misses its target.
  bool PrintSummary() const {
    bool met = true;
    std::printf("\nround trip over the sum of its parts (target <= %.2f)\n", kTarget);
    for (const char* name : {"get", "list"}) {
      const std::string trip = std::string("round_trip/") + name;
      const std::string sum = std::string("parts_sum/") + name;
      if (figures_.count(trip) == 0 || figures_.count(sum) == 0) continue;
      double partsTime = 0;
      double partsAllocs = 0;
      for (const auto& entry : figures_) {
        if (entry.first.rfind(std::string("part/") + name + "/", 0) == 0) {
          partsTime += entry.second.time;
          partsAllocs += entry.second.allocs;
        }
      }
      const Figures& t = figures_.at(trip);
      const Figures& s = figures_.at(sum);
      const double ratio = t.time / s.time;
      met = met && ratio <= kTarget;
      std::printf(
          "  %-5s round trip %8.2f us, %6.0f allocs | parts in a row %8.2f us, %6.0f allocs"
          " | ratio %.2f %s",
          name, t.time, t.allocs, s.time, s.allocs, ratio, ratio <= kTarget ? "ok" : "MISSED");
      if (partsTime > 0) {
        std::printf(" | parts one by one %8.2f us, %6.0f allocs, ratio %.2f", partsTime,
                    partsAllocs, t.time / partsTime);
      }
      std::printf("\n");
    }
    return met;
  }

 private:
  std::map<std::string, Figures> figures_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  const Bench::HostLikeProcess host;

  benchmark::Initialize(&argc, argv);
  int status = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    status = 1;
  } else if (!GetRoundTrip() || !ListRoundTrip()) {
    std::fprintf(stderr, "a round trip does not deliver its value; no benchmark was run\n");
    status = 1;
  } else {
    // OSTRA_BENCH_ITERATIONS=N fixes the iteration count (for instruction counts).
    const char* fixed = std::getenv("OSTRA_BENCH_ITERATIONS");
    const benchmark::IterationCount iterations = fixed == nullptr ? 0 : std::atoll(fixed);
    RegisterCase("get", &GetCase, &GetRoundTrip, iterations);
    RegisterCase("list", &ListCase, &ListRoundTrip, iterations);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
  }
  return status;
}
