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
#include <cstddef>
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

// One row over kFields fields.
template <class Run>
void Register(const std::string& name, Run run) {
  benchmark::RegisterBenchmark(name.c_str(), run)
      ->Arg(kFields)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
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
