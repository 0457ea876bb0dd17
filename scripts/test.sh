#!/usr/bin/env bash
# Builds TALLIX plain and with AddressSanitizer + UndefinedBehaviorSanitizer and runs the whole
# test suite on both; builds it at -O3 with GCC and with Clang against libc++ and runs the unit
# and scenario tests there; then builds the libFuzzer targets with clang and runs each one
# briefly from its seeds (scripts/fuzz.sh runs them for longer). Warnings are errors here.
# TALLIX_JOBS sets the parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=${TALLIX_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
strict=-DTALLIX_WARNINGS_AS_ERRORS=ON
fast_layers='unit_|scenario_'

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo "$strict"
ctest --test-dir build/release --output-on-failure -j "$jobs"

scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLIX_SANITIZE=ON \
  -DTALLIX_BENCHMARKS=OFF "$strict"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

scripts/build.sh build/gcc-release -DCMAKE_BUILD_TYPE=Release -DTALLIX_BENCHMARKS=OFF "$strict"
ctest --test-dir build/gcc-release -L "$fast_layers" --output-on-failure -j "$jobs"

CC=clang CXX=clang++ scripts/build.sh build/clang-libcxx -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ "$strict"
ctest --test-dir build/clang-libcxx -L "$fast_layers" --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLIX_FUZZ=ON -DTALLIX_TESTS=OFF -DTALLIX_BENCHMARKS=OFF "$strict" >/dev/null
cmake --build build/fuzz --target tallix_fuzzers
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$jobs"
awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /number_of_executed_units/{print name ": " $2 " inputs"}' \
  build/fuzz/Testing/Temporary/LastTest.log
