// Checking values against data definitions, and building the descriptors' definitions.
//
// Each check runs beside the conversion of the same value into its native type
// (receiving), so that the two can be compared: `check/...` and `convert/...` of a case
// hold the same tree. Counters: `allocs`, operator new calls per check or conversion
// (bench/allocation_counter.cpp). bench/ratios.py prints check over conversion.
#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>

#include "bench/allocation_counter.hpp"
#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/definitions.hpp"
#include "ostra/types/method_descriptors.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
using TasksMap = std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>;

// Every member set, with a status under which every union case may be set.
Ostra::Task::Info PopulatedTask(const std::string& tag) {
  Ostra::Task::Info info = Ostra::Testing::SampleTaskInfo(tag);
  info.status(Ostra::Task::Status::FAILED);
  return info;
}

template <class T>
Data::DataValuePtr Sent(const T& native) {
  std::list<::Kestro::BaseMessage> messages;
  Data::DataValuePtr value;
  if (!Ostra::Testing::Send(native, value, messages)) return nullptr;
  return value;
}

template <class T>
std::shared_ptr<const Data::DataDefinition> DefinitionOf() {
  std::shared_ptr<const Data::DataDefinition> definition;
  Data::NativeToDefinitionAdapter::Adapt<T>(&definition);
  return definition;
}

// OSTRA_BENCH_ITERATIONS=N in the environment fixes the iteration count, as in
// conversion_bench, so that instruction counts (valgrind --tool=callgrind) divide exactly.
void FixedIterations(benchmark::internal::Benchmark* benchmark) {
  if (const char* fixed = std::getenv("OSTRA_BENCH_ITERATIONS")) {
    benchmark->Iterations(std::atoll(fixed));
  }
}

void CountAllocations(benchmark::State& state, std::uint64_t allocations) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Check(benchmark::State& state, const Data::DataValuePtr& value,
           const std::shared_ptr<const Data::DataDefinition>& definition) {
  if (!value || !definition) {
    state.SkipWithError("could not build the value or the definition");
    return;
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = Bench::AllocationCount();
    std::list<::Kestro::BaseMessage> messages;
    const bool matches = Data::MatchesDefinition(value, definition, messages);
    allocations += Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(matches);
    if (!matches) {
      state.SkipWithError("the value does not match its definition");
      return;
    }
  }
  CountAllocations(state, allocations);
}

// The conversion of the same value into a new T, the destruction of T included.
template <class T>
void Convert(benchmark::State& state, const Data::DataValuePtr& value) {
  if (!value) {
    state.SkipWithError("could not build the value");
    return;
  }
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = Bench::AllocationCount();
    T native;
    std::list<::Kestro::BaseMessage> messages;
    const bool converted = Data::ValueToNativeAdapter::Adapt(value, &native, messages);
    allocations += Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(native);
    if (!converted) {
      state.SkipWithError("the conversion failed");
      return;
    }
  }
  CountAllocations(state, allocations);
}

const Data::DataValuePtr& TaskInfoValue() {
  static const Data::DataValuePtr value = Sent(PopulatedTask("bench"));
  return value;
}

const Data::DataValuePtr& TasksMapValue(int size) {
  static std::map<int, Data::DataValuePtr> values;
  Data::DataValuePtr& value = values[size];
  if (!value) {
    TasksMap tasks;
    for (int i = 0; i < size; ++i) {
      const std::string key = "task-" + std::to_string(i);
      tasks[key] = std::make_shared<const Ostra::Task::Info>(PopulatedTask(key));
    }
    value = Sent(tasks);
  }
  return value;
}

void BM_CheckTaskInfo(benchmark::State& state) {
  Check(state, TaskInfoValue(), DefinitionOf<Ostra::Task::Info>());
}
BENCHMARK(BM_CheckTaskInfo)->Name("check/task_info")->Apply(FixedIterations);

void BM_ConvertTaskInfo(benchmark::State& state) {
  Convert<Ostra::Task::Info>(state, TaskInfoValue());
}
BENCHMARK(BM_ConvertTaskInfo)->Name("convert/task_info")->Apply(FixedIterations);

void BM_CheckTasksMap(benchmark::State& state) {
  Check(state, TasksMapValue(static_cast<int>(state.range(0))), DefinitionOf<TasksMap>());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckTasksMap)
    ->Name("check/tasks_map")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedIterations);

void BM_ConvertTasksMap(benchmark::State& state) {
  Convert<TasksMap>(state, TasksMapValue(static_cast<int>(state.range(0))));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertTasksMap)
    ->Name("convert/tasks_map")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedIterations);

// Input, output and error definitions of one descriptor, as a binder builds them.
template <class Descriptor>
void BM_BuildDescriptorDefinitions(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Descriptor::inputDef());
    benchmark::DoNotOptimize(Descriptor::outputDef());
    benchmark::DoNotOptimize(Descriptor::errorDefs());
  }
}
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::SessionSvc::CreateMethod);
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::SessionSvc::DeleteMethod);
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::SessionSvc::GetMethod);
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::TasksSvc::GetMethod);
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::TasksSvc::ListMethod);
BENCHMARK_TEMPLATE(BM_BuildDescriptorDefinitions, Ostra::TasksSvc::CancelMethod);

}  // namespace

BENCHMARK_MAIN();
