// Time and heap allocations of building one structure value of many fields, and of
// receiving many unknown fields into a bound structure that already keeps some.
//
// build/<way>/<order>/<n>: a structure of n fields set through SetField or FieldSlot, the
// names given in name order, in reverse or shuffled (a fixed seed). A decoder sets the
// fields in the order the wire gives, which the peer chooses.
//
// receive_unknown/<case>/<n>: a structure of n undeclared fields received into a
// TasksSvc::GetSpec: into a fresh one (fresh), or into one that keeps n unknown fields
// whose names all sort after the received ones (kept_after) or alternate with them
// (kept_interleaved).
//
// Each iteration times one whole build or reading; the names and the received value are
// made beforehand, and the result is destroyed after the clock has stopped. Counter:
// `allocs`, operator new calls per iteration. As in conversion_bench, one idle thread
// runs beside, so that shared pointer reference counts are atomic as in a host.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>

#include "bench/allocation_counter.hpp"
#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/tasks/get_spec.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
namespace Data = ::Kestro::Data;
using Clock = std::chrono::steady_clock;
using GetSpec = ::Com::Tarnwick::Ostra::TasksSvc::GetSpec;

constexpr int kFields = 100000;

std::string Numbered(const char* prefix, int index, const char* suffix = "") {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%06d%s", prefix, index, suffix);
  return buffer;
}

enum class Order { kName, kReversed, kShuffled };

// n names in the given order; in name order they are "field-000000", "field-000001", ...
std::vector<std::string> Names(int n, Order order) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) names.push_back(Numbered("field-", i));
  if (order == Order::kReversed) std::reverse(names.begin(), names.end());
  if (order == Order::kShuffled) std::shuffle(names.begin(), names.end(), std::mt19937(20240229));
  return names;
}

// Runs make once per iteration; only make is timed and counted, the result is released
// afterwards.
template <class Make>
void Measure(benchmark::State& state, const Make& make) {
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = Bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    auto made = make();
    const Clock::time_point stop = Clock::now();
    allocations += Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(made);
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BuildSetField(benchmark::State& state, Order order) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)), order);
  const Data::DataValuePtr value = Data::IntegerValue::GetInstance(1);
  Measure(state, [&] {
    const std::shared_ptr<Data::StructValue> structure = Data::StructValue::GetInstance("s");
    for (const std::string& name : names) structure->SetField(name, value);
    return structure;
  });
}

void BuildFieldSlot(benchmark::State& state, Order order) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)), order);
  const Data::DataValuePtr value = Data::IntegerValue::GetInstance(1);
  Measure(state, [&] {
    const std::shared_ptr<Data::StructValue> structure = Data::StructValue::GetInstance("s");
    for (const std::string& name : names) structure->FieldSlot(name) = value;
    return structure;
  });
}

enum class Kept { kNone, kAfter, kInterleaved };

void ReceiveUnknown(benchmark::State& state, Kept kept) {
  const int n = static_cast<int>(state.range(0));
  const Data::DataValuePtr value = Data::IntegerValue::GetInstance(1);
  const auto received = Data::StructValue::GetInstance(Data::TypeInfo<GetSpec>::name());
  std::shared_ptr<Data::StructValue> holder;
  if (kept != Kept::kNone) holder = Data::StructValue::GetInstance("unknownFields");
  for (int i = 0; i < n; ++i) {
    if (kept == Kept::kInterleaved) {
      received->AppendFieldSlot(Numbered("f-", i, "a")) = value;
      holder->AppendFieldSlot(Numbered("f-", i, "b")) = value;
    } else {
      received->AppendFieldSlot(Numbered("a-", i)) = value;
      if (holder) holder->AppendFieldSlot(Numbered("b-", i)) = value;
    }
  }
  const Data::DataValuePtr receivedValue = received;
  Measure(state, [&] {
    // The holder is shared with the record that keeps it, as copies of a record share it.
    GetSpec spec;
    Data::UnknownFieldsAccess::Of(spec) = holder;
    std::list<::Kestro::BaseMessage> messages;
    if (!Data::ValueToNativeAdapter::Adapt(receivedValue, &spec, messages) ||
        Data::UnknownFieldsAccess::Of(spec)->fields().size() !=
            static_cast<std::size_t>(kept == Kept::kNone ? n : 2 * n)) {
      state.SkipWithError("the reading failed");
    }
    return spec;
  });
}

void RegisterAll() {
  struct OrderCase {
    const char* name;
    Order order;
  };
  const OrderCase orders[] = {
      {"name_order", Order::kName}, {"reversed", Order::kReversed}, {"shuffled", Order::kShuffled}};
  for (const OrderCase& c : orders) {
    const Order order = c.order;
    benchmark::RegisterBenchmark((std::string("build/set_field/") + c.name).c_str(),
                                 [order](benchmark::State& state) { BuildSetField(state, order); })
        ->Arg(kFields)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("build/field_slot/") + c.name).c_str(),
                                 [order](benchmark::State& state) { BuildFieldSlot(state, order); })
        ->Arg(kFields)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  struct KeptCase {
    const char* name;
    Kept kept;
  };
  const KeptCase keptCases[] = {{"fresh", Kept::kNone},
                                {"kept_after", Kept::kAfter},
                                {"kept_interleaved", Kept::kInterleaved}};
  for (const KeptCase& c : keptCases) {
    const Kept kept = c.kept;
    benchmark::RegisterBenchmark((std::string("receive_unknown/") + c.name).c_str(),
                                 [kept](benchmark::State& state) { ReceiveUnknown(state, kept); })
        ->Arg(kFields)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::promise<void> finish;
  std::thread idle([done = finish.get_future()]() { done.wait(); });
  benchmark::Initialize(&argc, argv);
  const bool unrecognized = benchmark::ReportUnrecognizedArguments(argc, argv);
  if (!unrecognized) {
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  finish.set_value();
  idle.join();
  return unrecognized ? 1 : 0;
}
