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
// `allocs`, operator new calls per iteration. The process runs as a long-running host
// (Bench::HostLikeProcess), as conversion_bench does.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>

#include "bench/measure.hpp"
#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/tasks/get_spec.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
namespace Data = ::Kestro::Data;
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

enum class Way { kSetField, kFieldSlot };

void Build(benchmark::State& state, Way way, Order order) {
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)), order);
  const Data::DataValuePtr value = Data::IntegerValue::GetInstance(1);
  Bench::MeasureEach(state, "", [&] {
    Bench::Made<std::shared_ptr<Data::StructValue>> made{true, Data::StructValue::GetInstance("s")};
    for (const std::string& name : names) {
      if (way == Way::kSetField) {
        made.value->SetField(name, value);
      } else {
        made.value->FieldSlot(name) = value;
      }
    }
    return made;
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
  Bench::MeasureEach(state, "the reading failed", [&] {
    // The holder is shared with the record that keeps it, as copies of a record share it.
    Bench::Made<GetSpec> made{false, GetSpec()};
    Data::UnknownFieldsAccess::Of(made.value) = holder;
    std::list<::Kestro::BaseMessage> messages;
    made.ok = Data::ValueToNativeAdapter::Adapt(receivedValue, &made.value, messages) &&
              Data::UnknownFieldsAccess::Of(made.value)->fields().size() ==
                  static_cast<std::size_t>(kept == Kept::kNone ? n : 2 * n);
    return made;
  });
}

// One row over kFields fields. OSTRA_BENCH_ITERATIONS=N in the environment fixes the
// iteration count, as in conversion_bench, so that instruction counts divide exactly.
template <class Run>
void Register(const std::string& name, Run run) {
  benchmark::internal::Benchmark* const benchmark = benchmark::RegisterBenchmark(name.c_str(), run)
                                                        ->Arg(kFields)
                                                        ->UseManualTime()
                                                        ->Unit(benchmark::kMillisecond);
  if (const char* fixed = std::getenv("OSTRA_BENCH_ITERATIONS")) {
    benchmark->Iterations(std::atoll(fixed));
  }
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
    Register(std::string("build/set_field/") + c.name,
             [order](benchmark::State& state) { Build(state, Way::kSetField, order); });
    Register(std::string("build/field_slot/") + c.name,
             [order](benchmark::State& state) { Build(state, Way::kFieldSlot, order); });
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
    Register(std::string("receive_unknown/") + c.name,
             [kept](benchmark::State& state) { ReceiveUnknown(state, kept); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Bench::HostLikeProcess host;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
