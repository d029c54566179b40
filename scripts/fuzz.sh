#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole project) and runs both fuzz targets, each over
# its seed corpus and then for its share of the given seconds (default 60). The seconds are
# shared, not given to each: a third (at least one) to format_fuzzer (seeds in
# fuzz/corpus-format), the rest to conversion_fuzzer (seeds in fuzz/corpus).
# Fails on any crash, leak, timeout, out-of-memory or sanitizer report; the input that
# caused it is written to build/fuzz/findings/. New inputs found while fuzzing are kept in
# build/fuzz/corpus and build/fuzz/corpus-format and reused by the next run; the seeds are
# never changed.
#
#   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
format_seconds=$((seconds / 3 > 0 ? seconds / 3 : 1))
conversion_seconds=$((seconds - format_seconds > 0 ? seconds - format_seconds : 1))
build=build/fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DOSTRA_BUILD_FUZZ=ON -DOSTRA_BUILD_TESTS=OFF \
  -DOSTRA_BUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target conversion_fuzzer format_fuzzer

findings="$build/findings"
mkdir -p "$findings"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
options=(-timeout=10 -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$findings/")

# run_fuzzer NAME SEEDS CORPUS SECONDS ASAN_EXTRA [OPTION...]: replays the seeds, then
# fuzzes for SECONDS from CORPUS and the seeds with ASAN_EXTRA and the options given; on a
# failure replays every new finding with the common options and full stacks, and exits.
run_fuzzer() {
  local name="$1" seeds="$2" corpus="$3" time="$4" asan_extra="$5"
  shift 5
  local fuzzer="$build/fuzz/$name"
  mkdir -p "$corpus"

  echo "== $name: replaying $seeds"
  "$fuzzer" "${options[@]}" -runs=0 "$seeds"

  echo "== $name: fuzzing for ${time}s"
  local started="$build/$name-started"
  touch "$started"
  if ! ASAN_OPTIONS="$ASAN_OPTIONS$asan_extra" \
      "$fuzzer" "${options[@]}" "$@" -max_total_time="$time" -print_final_stats=1 \
      "$corpus" "$seeds"; then
    find "$findings" -type f -newer "$started" | while read -r finding; do
      echo "== replaying $finding with full stacks"
      "$fuzzer" "${options[@]}" "$finding" || true
    done
    exit 1
  fi
}

# Every conversion input runs all the receiving entry points, so each execution touches
# some 24,000 coverage features. Two costs of the tools then outweigh the harness: the
# entropic schedule's bookkeeping of rare features, and the allocation stack that
# AddressSanitizer records for every malloc. Without both the same seconds run about twice
# as many inputs and reach the same coverage. A finding is replayed with full stacks.
run_fuzzer conversion_fuzzer fuzz/corpus "$build/corpus" "$conversion_seconds" \
  :malloc_context_size=0 -entropic=0

# The format engine is small (a few hundred features); its tokens steer the mutations
# towards placeholders, specifications and the widths around the limit.
run_fuzzer format_fuzzer fuzz/corpus-format "$build/corpus-format" "$format_seconds" "" \
  -dict=fuzz/format.dict
