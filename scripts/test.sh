#!/usr/bin/env bash
# The whole test suite, as CI runs it, in stages (all of them by default, in this order):
#   windows       cross-built for Windows with mingw-w64, every test run under Wine
#   release       RelWithDebInfo: every test, with the end-to-end tests of the Windows build's
#                 tallix.exe under Wine in tmux
#   cross         arm64, armhf and s390x under qemu-user, and the arm64 program in tmux
#                 (scripts/test_cross.sh)
#   sanitize      AddressSanitizer + UndefinedBehaviorSanitizer: every test but the install tree
#                 and the packages
#   gcc-o3        GCC at -O3 with link-time optimisation and -Werror=odr: everything built (the
#                 benchmarks too, not run, so that they keep building); the unit and scenario tests
#   clang-libcxx  Clang against libc++: the unit and scenario tests
#   fuzz          the libFuzzer targets, each briefly from its seeds with a fixed seed
#                 (scripts/fuzz.sh runs them for longer, unseeded)
#   scripts/test.sh [STAGE...]
# Warnings are errors here, and a test whose proof needs a program fails where that program is
# missing (TALLIX_REQUIRE_TOOLS=1). TALLIX_JOBS sets the parallelism (default: every processor).
# A stage is a function STAGE_stage below (dashes as underscores) and a name in `stages`.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${TALLIX_JOBS:-$(nproc)}
# Tests that mostly wait for a tmux pane's screen (the end-to-end runs, of the Windows program
# under Wine too) run three at a time for each processor. The Windows build's own tests do not:
# each starts Wine, which keeps a processor busy while it starts.
waiting_jobs=$((jobs * 3))
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
export TALLIX_REQUIRE_TOOLS=1
strict=-DTALLIX_WARNINGS_AS_ERRORS=ON
fast_layers='^(unit|scenario)_'
waiting_layers='^(e2e_tmux|e2e_wine|e2e_qemu)$'

# configure DIR [CMAKE OPTIONS...]
configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$strict" "$@" >/dev/null
}

# run_tests DIR [CTEST OPTIONS...]: a build directory's tests; selecting none is a failure.
run_tests() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --no-tests=error "$@"
}

# run_waiting_apart DIR [LABELS]: the tests of DIR but those whose labels match the regular
# expression LABELS, the waiting layers apart with more jobs.
run_waiting_apart() {
  local dir=$1 excluded=$waiting_layers
  [ -z "${2:-}" ] || excluded="$waiting_layers|$2"
  run_tests "$dir" -j "$jobs" -LE "$excluded"
  run_tests "$dir" -j "$waiting_jobs" -L "$waiting_layers"
}

# One Wine prefix and one Wine server for the run, made before any program runs under Wine, so
# that no test's time includes Wine's first start; the server lives until the run ends.
start_wine() {
  [ -n "${WINEPREFIX:-}" ] && return
  export WINEPREFIX=$PWD/build/wine-prefix WINEDEBUG=-all
  rm -rf "$WINEPREFIX"
  mkdir -p build  # Wine makes the prefix, not the folders above it
  if ! wineboot --init >build/wineboot.log 2>&1; then
    cat build/wineboot.log >&2
    exit 1
  fi
  wineserver --wait
  # Wine's services started apart from any test's output (see cmake/wine_run.sh).
  wineserver --persistent </dev/null >/dev/null 2>&1
  trap 'wineserver --kill 2>/dev/null || true' EXIT
  wineboot >/dev/null 2>&1
}

windows_stage() {
  start_wine
  configure build/windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
  cmake --build build/windows
  run_tests build/windows -j "$jobs"
}

# Where the windows stage ran before, its tallix.exe is run in tmux here too.
release_stage() {
  local windows=()
  if [ -f build/windows/src/tallix.exe ]; then
    start_wine
    windows=(-DTALLIX_WINDOWS_PROGRAM="$PWD/build/windows/src/tallix.exe")
  fi
  # The arm64 program's runs are the cross stage's, on the arm64 program it has just built: a
  # program left from an earlier run is not run here.
  configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIX_BENCHMARKS=OFF \
    -DTALLIX_EMULATED_PROGRAM= "${windows[@]}"
  cmake --build build/release
  run_waiting_apart build/release
}

# Its end-to-end runs of the arm64 program build on the release stage's tree.
cross_stage() {
  scripts/test_cross.sh
}

sanitize_stage() {
  configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLIX_SANITIZE=ON -DTALLIX_BENCHMARKS=OFF
  cmake --build build/sanitize
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_waiting_apart build/sanitize '^(install|package)$'
}

# Link-time optimisation sees every unit of a program at once, so two types of one name in one
# namespace (an ODR violation no single compile can see) fail the build here.
gcc_o3_stage() {
  configure build/gcc-o3 -DCMAKE_BUILD_TYPE=Release -DTALLIX_BENCHMARKS=ON \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS=-Werror=odr
  cmake --build build/gcc-o3
  run_tests build/gcc-o3 -j "$jobs" -L "$fast_layers"
}

clang_libcxx_stage() {
  CC=clang CXX=clang++ configure build/clang-libcxx -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-stdlib=libc++
  cmake --build build/clang-libcxx --target tests_unit tests_scenario
  run_tests build/clang-libcxx -j "$jobs" -L "$fast_layers"
}

fuzz_stage() {
  CC=clang CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIX_FUZZ=ON \
    -DTALLIX_TESTS=OFF -DTALLIX_BENCHMARKS=OFF -DTALLIX_FUZZ_SEED=1
  cmake --build build/fuzz --target tallix_fuzzers
  run_tests build/fuzz -j "$jobs" -L fuzz
  awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /number_of_executed_units/{print name ": " $2 " inputs"}' \
    build/fuzz/Testing/Temporary/LastTest.log
}

stages=(windows release cross sanitize gcc-o3 clang-libcxx fuzz)
if [ $# -gt 0 ]; then stages=("$@"); fi
for name in "${stages[@]}"; do
  declare -F "${name//-/_}_stage" >/dev/null || { echo "no such stage: $name" >&2; exit 64; }
done
scripts/bootstrap.sh test

run_start=$SECONDS
for name in "${stages[@]}"; do
  start=$SECONDS
  echo "=== stage $name"
  "${name//-/_}_stage"
  echo "=== stage $name: $((SECONDS - start)) s"
done
echo "=== all stages: $((SECONDS - run_start)) s"
