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

# Every input runs all the receiving entry points, so each execution touches some 24,000
# coverage features. Two costs of the tools then outweigh the harness: the entropic
# schedule's bookkeeping of rare features, and the allocation stack that AddressSanitizer
# records for every malloc. Without both the same seconds run about twice as many inputs
# and reach the same coverage. A finding is replayed with full stacks below.
echo "== fuzzing for ${seconds}s"
started="$build/fuzzing-started"
touch "$started"
if ! ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=0" \
    "$fuzzer" "${options[@]}" -entropic=0 -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" fuzz/corpus; then
  find "$findings" -type f -newer "$started" | while read -r finding; do
    echo "== replaying $finding with full stacks"
    "$fuzzer" "${options[@]}" "$finding" || true
  done
  exit 1
fi
