#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole project), replays the seed corpus in
# fuzz/corpus, then fuzzes for the given number of seconds (default 60).
# Fails on any crash, leak, timeout, out-of-memory or sanitizer report; the input that
# caused it is written to build/fuzz/findings/. New inputs found while fuzzing are kept in
# build/fuzz/corpus and reused by the next run; the seeds are never changed.
#
#   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build/fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DOSTRA_BUILD_FUZZ=ON -DOSTRA_BUILD_TESTS=OFF \
  -DOSTRA_BUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target conversion_fuzzer

fuzzer="$build/fuzz/conversion_fuzzer"
findings="$build/findings"
corpus="$build/corpus"
mkdir -p "$findings" "$corpus"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
options=(-timeout=10 -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$findings/")

echo "== replaying fuzz/corpus"
"$fuzzer" "${options[@]}" -runs=0 fuzz/corpus

echo "== fuzzing for ${seconds}s"
"$fuzzer" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus" fuzz/corpus
