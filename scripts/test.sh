#!/usr/bin/env bash
# Builds TALLIX twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer, and runs
# the whole test suite on both; then builds the libFuzzer targets with clang and runs each one
# briefly from its seeds (scripts/fuzz.sh runs them for longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/release --output-on-failure -j "$jobs"

scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLIX_SANITIZE=ON \
  -DTALLIX_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLIX_FUZZ=ON -DTALLIX_TESTS=OFF -DTALLIX_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz --target tallix_fuzzers
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$jobs"
awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /number_of_executed_units/{print name ": " $2 " inputs"}' \
  build/fuzz/Testing/Temporary/LastTest.log
