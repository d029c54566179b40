// Time and heap allocations of the value conversion, in both directions, for one task
// info, tasks maps of 100 to 100,000 entries and one filter specification with large
// containers, beside two yardsticks on the same data: the direct, hand-written conversion
// into the same data values (the floor of the data model) and nlohmann::json.
//
// Each iteration times one whole conversion (for reading, the default construction of the
// target included); the destruction of its result happens after the clock has stopped.
// Counters: `allocs`, operator new calls per conversion; `entries`, the map entries (1 for
// the single structures). Before the benchmarks run, the binary checks that all three
// conversions produce and read the same trees, and sets the process up as a long-running
// host (Bench::HostLikeProcess: one idle thread, so that shared pointer reference counts
// are atomic as in a real host, and malloc keeping freed memory).
// bench/ratios.py turns the JSON output into the ratios of medians.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <kestro/data/value.hpp>
#include <kestro/messages/locale_spec.hpp>
#include <kestro/messages/message.hpp>

#include "bench/bench_values.hpp"
#include "bench/direct_conversion.hpp"
#include "bench/json_conversion.hpp"
#include "bench/measure.hpp"
#include "ostra/conversion/bound_types_conversion.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
using Data::DataValuePtr;

template <class T>
using Converted = Bench::Made<T>;

// One native object with its data value (as a decoder builds it from the wire) and its
// json.
template <class T>
struct Sample {
  T native;
  DataValuePtr value;
  nlohmann::json json;
  double entries;
};

template <class T>
DataValuePtr Send(const T& native) {
  static const ::Kestro::L10n::RequestLocalizer localizer =
      ::Kestro::L10n::MakeDefaultRequestLocalizer();
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  if (!Data::NativeToValueAdapter::Adapt(native, &value, messages, localizer)) return nullptr;
  return value;
}

template <class T>
bool Receive(const DataValuePtr& value, T& native) {
  std::list<::Kestro::BaseMessage> messages;
  return Data::ValueToNativeAdapter::Adapt(value, &native, messages);
}

template <class T>
Sample<T> MakeSample(T native, double entries) {
  Sample<T> sample{std::move(native), nullptr, nullptr, entries};
  sample.value = Bench::WireOrderTree(Send(sample.native));
  sample.json = sample.native;
  return sample;
}

// Samples are built on first use and kept, so that a filtered run builds only its own.
const Sample<Ostra::Task::Info>& InfoSample() {
  static const Sample<Ostra::Task::Info> sample = MakeSample(Bench::MakeTaskInfo(7), 1);
  return sample;
}

const Sample<Bench::TasksMap>& MapSample(int size) {
  static std::map<int, Sample<Bench::TasksMap>> samples;
  auto found = samples.find(size);
  if (found == samples.end()) {
    found = samples.emplace(size, MakeSample(Bench::MakeTasksMap(size), size)).first;
  }
  return found->second;
}

const Sample<Ostra::TasksSvc::FilterSpec>& FilterSample() {
  static const Sample<Ostra::TasksSvc::FilterSpec> sample =
      MakeSample(Bench::MakeFilterSpec(100), 1);
  return sample;
}

// Runs convert once per iteration; only convert is timed and counted.
template <class Convert>
void Measure(benchmark::State& state, double entries, const Convert& convert) {
  Bench::MeasureEach(state, "the conversion failed", convert);
  state.counters["entries"] = entries;
}

template <class T>
void ToValueOurs(benchmark::State& state, const Sample<T>& sample) {
  static const ::Kestro::L10n::RequestLocalizer localizer =
      ::Kestro::L10n::MakeDefaultRequestLocalizer();
  Measure(state, sample.entries, [&] {
    Converted<DataValuePtr> converted{false, nullptr};
    std::list<::Kestro::BaseMessage> messages;
    converted.ok =
        Data::NativeToValueAdapter::Adapt(sample.native, &converted.value, messages, localizer);
    return converted;
  });
}

template <class T>
void ToValueDirect(benchmark::State& state, const Sample<T>& sample) {
  Measure(state, sample.entries, [&] {
    Converted<DataValuePtr> converted{false, Bench::Direct::ToValue(sample.native)};
    converted.ok = converted.value != nullptr;
    return converted;
  });
}

template <class T>
void ToValueJson(benchmark::State& state, const Sample<T>& sample) {
  Measure(state, sample.entries, [&] {
    Converted<nlohmann::json> converted{true, nlohmann::json(sample.native)};
    return converted;
  });
}

template <class T>
void FromValueOurs(benchmark::State& state, const Sample<T>& sample) {
  Measure(state, sample.entries, [&] {
    Converted<T> converted{false, T()};
    std::list<::Kestro::BaseMessage> messages;
    converted.ok = Data::ValueToNativeAdapter::Adapt(sample.value, &converted.value, messages);
    return converted;
  });
}

template <class T>
void FromValueDirect(benchmark::State& state, const Sample<T>& sample) {
  Measure(state, sample.entries, [&] {
    Converted<T> converted{false, T()};
    converted.ok = Bench::Direct::FromValue(sample.value, converted.value);
    return converted;
  });
}

template <class T>
void FromValueJson(benchmark::State& state, const Sample<T>& sample) {
  Measure(state, sample.entries, [&] {
    Converted<T> converted{true, T()};
    sample.json.get_to(converted.value);
    return converted;
  });
}

// Registers the six benchmarks of one case: both directions, three conversions each.
// iterations > 0 fixes the iteration count.
template <class T>
void RegisterCase(const std::string& name, std::function<const Sample<T>&()> sample,
                  benchmark::TimeUnit unit, benchmark::IterationCount iterations) {
  using Runner = void (*)(benchmark::State&, const Sample<T>&);
  const std::pair<const char*, Runner> runners[] = {
      {"to_value/", &ToValueOurs<T>},       {"to_value/", &ToValueDirect<T>},
      {"to_value/", &ToValueJson<T>},       {"from_value/", &FromValueOurs<T>},
      {"from_value/", &FromValueDirect<T>}, {"from_value/", &FromValueJson<T>}};
  const char* const kinds[] = {"ours", "direct", "json"};
  for (int i = 0; i < 6; ++i) {
    const Runner runner = runners[i].second;
    benchmark::internal::Benchmark* benchmark =
        benchmark::RegisterBenchmark(
            (runners[i].first + name + "/" + kinds[i % 3]).c_str(),
            [runner, sample](benchmark::State& state) { runner(state, sample()); })
            ->UseManualTime()
            ->Unit(unit);
    if (iterations > 0) benchmark->Iterations(iterations);
  }
}

// OSTRA_BENCH_ITERATIONS=N in the environment fixes the iteration count of every
// benchmark, so that instruction counts (valgrind --tool=callgrind) divide exactly.
void RegisterAll() {
  const char* fixed = std::getenv("OSTRA_BENCH_ITERATIONS");
  const benchmark::IterationCount iterations = fixed == nullptr ? 0 : std::atoll(fixed);
  RegisterCase<Ostra::Task::Info>("task_info", &InfoSample, benchmark::kMicrosecond, iterations);
  for (const int size : {100, 1000, 10000, 100000}) {
    RegisterCase<Bench::TasksMap>(
        "tasks_map_" + std::to_string(size), [size]() -> const auto& { return MapSample(size); },
        size < 10000 ? benchmark::kMicrosecond : benchmark::kMillisecond, iterations);
  }
  RegisterCase<Ostra::TasksSvc::FilterSpec>("filter_spec", &FilterSample, benchmark::kMicrosecond,
                                            iterations);
}

// ---- Agreement of the three conversions ------------------------------------------------

std::string TextOf(const DataValuePtr& value) { return value ? value->ToString() : "(none)"; }

template <class T>
bool Agree(const char* name, const Sample<T>& sample) {
  const std::string expected = TextOf(sample.value);
  bool ok = sample.value != nullptr;
  const auto check = [&](const char* what, const std::string& actual) {
    if (actual == expected) return;
    std::fprintf(stderr, "%s: %s differs from the converter's value\n", name, what);
    ok = false;
  };
  check("the direct value", TextOf(Bench::Direct::ToValue(sample.native)));
  T received;
  check("the converter's reading", Receive(sample.value, received) ? TextOf(Send(received)) : "");
  T direct;
  check("the direct reading",
        Bench::Direct::FromValue(sample.value, direct) ? TextOf(Send(direct)) : "");
  T json;
  sample.json.get_to(json);
  check("the json reading", TextOf(Send(json)));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const Bench::HostLikeProcess host;

  benchmark::Initialize(&argc, argv);
  int status = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    status = 1;
  } else if (!Agree("task_info", InfoSample()) | !Agree("tasks_map_100", MapSample(100)) |
             !Agree("filter_spec", FilterSample())) {
    std::fprintf(stderr, "the conversions disagree; no benchmark was run\n");
    status = 1;
  } else {
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return status;
}
