#!/usr/bin/env bash
# Builds the fuzz harnesses with clang's libFuzzer (apart from the main build) and runs each one
# briefly on a copy of its seed corpus, so new inputs it finds stay out of the source tree.
# FUZZ_SECONDS sets the time per harness (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-15}"
BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
for seeds in tests/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$WORK/$name"
  cp "$seeds"* "$WORK/$name/"
  echo "fuzz_$name: ${SECONDS_EACH}s from $(ls "$seeds" | wc -l) seeds"
  "$BUILD/fuzz_$name" -max_total_time="$SECONDS_EACH" -max_len=1048576 -rss_limit_mb=4096 \
    -artifact_prefix="$WORK/$name-" -print_final_stats=0 "$WORK/$name" 2>"$WORK/$name.log" || {
    tail -n 40 "$WORK/$name.log"
    mkdir -p build && cp "$WORK/$name"-* build/ 2>/dev/null || true
    echo "fuzz_$name failed; the input that did it is in build/"
    exit 1
  }
done
echo "fuzz harnesses passed"
