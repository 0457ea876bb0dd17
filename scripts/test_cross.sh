#!/usr/bin/env bash
# The cross builds, with Debian's cross compilers, their tests under qemu-user:
#   arm64, armhf  (the Raspberry Pi's) the unit, scenario and command-line layers, and the Debian
#                 package made, passed by lintian, unpacked and its program run
#   s390x         (big-endian) the unit, scenario and command-line layers, built without the
#                 terminal (no libncurses-dev:s390x here), so without its unit tests; no package
# The program at Release as it ships, the tests' own code at -O1 (it compiles in half the time).
# then the native release tree's end-to-end runs in tmux and on a pty, of the arm64 program under
# qemu (e2e_qemu), every screen held against the native in-process run; build/release is
# configured (or reused as the release stage of scripts/test.sh left it) and only e2e_qemu built.
# Left to the native build, which proves them for every processor: valgrind, fuzzing, the
# sanitizers, Linux mounts, the kills during long moves (see tests/CMakeLists.txt).
# Without a cross compiler or qemu-user the stage is skipped, or fails where TALLIX_REQUIRE_TOOLS=1.
# TALLIX_JOBS sets the parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${TALLIX_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
strict=-DTALLIX_WARNINGS_AS_ERRORS=ON
emulated_layers='^(unit|scenario|cli)_|^package$'
# Debian architecture, compiler triplet, qemu-user program.
targets=("arm64 aarch64-linux-gnu qemu-aarch64" "armhf arm-linux-gnueabihf qemu-arm"
         "s390x s390x-linux-gnu qemu-s390x")

for target in "${targets[@]}"; do
  read -r _ triplet qemu <<<"$target"
  status=0
  tests/support/require_tool.sh "$triplet-g++" "$qemu" || status=$?
  [ $status -ne 77 ] || { echo "the cross builds are skipped"; exit 0; }
  [ $status -eq 0 ] || exit $status
done

for target in "${targets[@]}"; do
  read -r arch triplet _ <<<"$target"
  start=$SECONDS
  options=()
  [ "$arch" = s390x ] && options=(-DTALLIX_TERMINAL=OFF)
  scripts/build.sh "build/$arch" --toolchain "cmake/$triplet.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DTALLIX_TEST_COMPILE_OPTIONS=-O1 "$strict" "${options[@]}"
  ctest --test-dir "build/$arch" -L "$emulated_layers" --output-on-failure --no-tests=error \
    -j "$jobs"
  echo "cross build $arch: $((SECONDS - start)) s"
done

# Mostly waiting on tmux: more at a time than there are processors.
start=$SECONDS
arm64_program="/usr/bin/qemu-aarch64;-L;/usr/aarch64-linux-gnu;$PWD/build/arm64/src/tallix"
cmake -S . -B build/release -G Ninja "$strict" -DTALLIX_EMULATED_PROGRAM="$arm64_program" >/dev/null
cmake --build build/release --target e2e_qemu
ctest --test-dir build/release -L '^e2e_qemu$' --output-on-failure --no-tests=error \
  -j $((jobs * 3))
echo "arm64 end to end under qemu: $((SECONDS - start)) s"
