// Checking values against data definitions, and building the descriptors' definitions.
#include <list>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>

#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "types/definitions.hpp"
#include "types/method_descriptors.hpp"

namespace {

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

void Check(benchmark::State& state, const Data::DataValuePtr& value,
           const std::shared_ptr<const Data::DataDefinition>& definition) {
  if (!value || !definition) {
    state.SkipWithError("could not build the value or the definition");
    return;
  }
  for (auto _ : state) {
    std::list<::Kestro::BaseMessage> messages;
    const bool matches = Data::MatchesDefinition(value, definition, messages);
    benchmark::DoNotOptimize(matches);
    if (!matches) {
      state.SkipWithError("the value does not match its definition");
      return;
    }
  }
}

void BM_CheckTaskInfo(benchmark::State& state) {
  Check(state, Sent(PopulatedTask("bench")), DefinitionOf<Ostra::Task::Info>());
}
BENCHMARK(BM_CheckTaskInfo);

void BM_CheckTasksMap(benchmark::State& state) {
  TasksMap tasks;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string key = "task-" + std::to_string(i);
    tasks[key] = std::make_shared<const Ostra::Task::Info>(PopulatedTask(key));
  }
  Check(state, Sent(tasks), DefinitionOf<TasksMap>());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckTasksMap)->Arg(10000)->Unit(benchmark::kMillisecond);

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
