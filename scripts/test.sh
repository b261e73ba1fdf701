#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test, then
# builds the optimised build players run and runs every test again there, then runs the fuzz
# harnesses (clang, libFuzzer) briefly on their seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
for preset in debug release; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
./scripts/fuzz.sh
