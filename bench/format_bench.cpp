// The format engine on the patterns that messages use: running placeholders without a
// specification, and short widths and precisions on each writer.
//
// Each iteration formats one pattern into a new string and releases it. Counters:
// `allocs`, operator new calls per formatting (bench/allocation_counter.cpp).
// OSTRA_BENCH_ITERATIONS=N fixes the iteration count, so that instruction counts
// (valgrind --tool=callgrind) divide exactly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include <kestro/messages/format.hpp>

#include "bench/allocation_counter.hpp"

namespace {

namespace Bench = ::Com::Tarnwick::Ostra::Bench;
using Kestro::Format;
using Kestro::StringView;

void FixedIterations(benchmark::internal::Benchmark* benchmark) {
  if (const char* fixed = std::getenv("OSTRA_BENCH_ITERATIONS")) {
    benchmark->Iterations(std::atoll(fixed));
  }
}

template <class... Args>
void Run(benchmark::State& state, StringView pattern, const Args&... args) {
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    std::string text = Format(pattern, args...);
    benchmark::DoNotOptimize(text);
  }
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_RunningIntegers(benchmark::State& state) { Run(state, "task {} of {}", 3, 17); }
BENCHMARK(BM_RunningIntegers)->Name("format/running_ints")->Apply(FixedIterations);

void BM_IntegerWidth(benchmark::State& state) { Run(state, "{1:5}", 42); }
BENCHMARK(BM_IntegerWidth)->Name("format/int_width")->Apply(FixedIterations);

void BM_IntegerHex(benchmark::State& state) { Run(state, "id {1:#08x}", 48879); }
BENCHMARK(BM_IntegerHex)->Name("format/int_hex")->Apply(FixedIterations);

void BM_StringWidth(benchmark::State& state) {
  const std::string text = "abc";
  Run(state, "[{1:-10}]", text);
}
BENCHMARK(BM_StringWidth)->Name("format/string_width")->Apply(FixedIterations);

void BM_TextPrecision(benchmark::State& state) { Run(state, "{1:8.3}s", "abcdef"); }
BENCHMARK(BM_TextPrecision)->Name("format/text_precision")->Apply(FixedIterations);

void BM_MessageArguments(benchmark::State& state) {
  const std::string field = "created_time";
  Run(state, "Field {2} of {1} is {3}.", "com.tarnwick.ostra.task.info", field, "unset");
}
BENCHMARK(BM_MessageArguments)->Name("format/message")->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
