#!/usr/bin/env bash
# Installs the Debian packages a command needs, where they are missing:
#   bootstrap.sh demo   building and running the program (scripts/demo.sh)
#   bootstrap.sh test   that and all the test suite and its stages use (scripts/test.sh)
set -euo pipefail

# The compiler, the build tools and the program's own libraries.
demo_packages=(g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev)

# GoogleTest (packaged, and its source for the libc++ and Windows builds), Google Benchmark, the
# programs the tests drive or check with, Clang with libc++ and libFuzzer, the Debian package's
# tools, and the Windows cross build with Wine to run it.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev
               tmux valgrind libxml2-utils python3 man-db
               clang libclang-rt-14-dev libc++-dev libc++abi-dev
               dpkg-dev lintian
               g++-mingw-w64-x86-64-posix wine wine64 groff-base)

case ${1:-} in
  demo) packages=("${demo_packages[@]}") ;;
  test) packages=("${demo_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 demo|test" >&2; exit 64 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
