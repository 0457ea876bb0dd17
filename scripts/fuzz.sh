#!/usr/bin/env bash
# Longer fuzzing runs: fuzz.sh [SECONDS [TARGET]], by default 600 seconds for each target, all
# at once. Runs the same CTest entries as CI in build/fuzz-long, where the inputs found
# (fuzz/found/TARGET) carry over to the next run and crashes land in fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh test

seconds=${1:-600}
dir=build/fuzz-long
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLIX_FUZZ=ON -DTALLIX_TESTS=OFF -DTALLIX_BENCHMARKS=OFF \
  -DTALLIX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$dir" --target tallix_fuzzers
status=0
ctest --test-dir "$dir" -L fuzz --output-on-failure -j 3 ${2:+-R "fuzz_$2\$"} || status=$?
awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /number_of_executed_units/{print name ": " $2 " inputs"}' \
  "$dir/Testing/Temporary/LastTest.log"
exit $status
