#!/usr/bin/env bash
# Cross-builds TALLIX for Windows with mingw-w64 and runs its tests under Wine; builds it plain
# (with the end-to-end tests of the Windows build's tallix.exe under Wine in tmux) and with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs the whole test suite on both; builds it
# at -O3 with GCC and with Clang against libc++ and runs the unit and scenario tests there; then
# builds the libFuzzer targets with clang and runs each one briefly from its seeds
# (scripts/fuzz.sh runs them for longer). Warnings are errors here.
# TALLIX_JOBS sets the parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=${TALLIX_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
strict=-DTALLIX_WARNINGS_AS_ERRORS=ON
fast_layers='unit_|scenario_'

# One Wine prefix and one Wine server for the run, made before any program runs under Wine, so
# that no test's time includes Wine's first start.
export WINEPREFIX=$PWD/build/wine-prefix WINEDEBUG=-all
windows_start=$SECONDS
rm -rf "$WINEPREFIX"
mkdir -p build  # Wine makes the prefix, not the folders above it
if ! wineboot --init >build/wineboot.log 2>&1; then
  cat build/wineboot.log >&2
  exit 1
fi
wineserver --wait
# A server for the whole run, and Wine's services started apart from any test's output (see
# cmake/wine_run.sh).
wineserver --persistent </dev/null >/dev/null 2>&1
trap 'wineserver --kill 2>/dev/null || true' EXIT
wineboot >/dev/null 2>&1
scripts/build.sh build/windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  "$strict"
ctest --test-dir build/windows --output-on-failure -j "$jobs"
echo "Windows stage: $((SECONDS - windows_start)) s"

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo "$strict" \
  -DTALLIX_WINDOWS_PROGRAM="$PWD/build/windows/src/tallix.exe"
ctest --test-dir build/release --output-on-failure -j "$jobs"
scripts/test_cross.sh  # arm64, armhf and s390x under qemu-user; the arm64 program in tmux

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
