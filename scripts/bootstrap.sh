#!/usr/bin/env bash
# Installs the Debian packages a command needs, where they are missing:
#   bootstrap.sh demo   building and running the program (scripts/demo.sh)
#   bootstrap.sh test   that and all the test suite and its stages use (scripts/test.sh), and
#                       the report page's outside validators from the npm registry, at the
#                       versions tests/browser/package-lock.json pins, in build/npm
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The compiler, the build tools and the program's own libraries.
demo_packages=(g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev)

# GoogleTest (packaged, and its source for the libc++ and Windows builds), Google Benchmark, the
# programs the tests drive or check with, Clang with libc++ and libFuzzer, the Debian package's
# tools, Chromium, tidy, html5lib, libpng, Java (for the Nu HTML Checker) and poppler's
# pdftotext for the report's web page, and the Windows cross build with Wine to run it; the
# Linux cross builds' below. Node.js and npm only where no npm is found: a machine may have a
# newer Node.js of its own, which Debian's npm would not go with.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev
               tmux valgrind libxml2-utils python3 man-db
               clang libclang-rt-14-dev libc++-dev libc++abi-dev
               dpkg-dev lintian
               chromium fonts-dejavu-core tidy python3-html5lib libpng-dev
               default-jre-headless poppler-utils
               g++-mingw-w64-x86-64-posix wine wine64 groff-base)
command -v npm >/dev/null || test_packages+=(nodejs npm)

# --- Cross builds (scripts/test_cross.sh) ---
# Debian's cross compilers and qemu-user; for arm64 and armhf also the target's own ncurses and
# C++ run-time from Debian's multi-arch archive (the cross compilers bring C and C++ libraries of
# their own, but dpkg-shlibdeps reads a package's dependencies off the target's packages). The
# s390x build has no terminal and needs nothing of its architecture but the compiler's own.
cross_architectures=(arm64 armhf)
cross_libraries=(libncurses-dev libstdc++6)
test_packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user)
for arch in "${cross_architectures[@]}"; do
  for library in "${cross_libraries[@]}"; do test_packages+=("$library:$arch"); done
done

# --- LibreOffice without its desktop: the round trip of an export through a real spreadsheet
# (tests/cli) ---
test_packages+=(libreoffice-calc-nogui)

# --- DOSBox: the end-to-end run of a BBS folder that DOSBox mounts (tests/e2e) ---
test_packages+=(dosbox)

# Before the package lists are read: the architectures added. A multi-arch library and the
# machine's own copy must have one version (Multi-Arch: same), so where a target's copy is newer
# (a security update) the machine's is upgraded with it: its copies are named beside the
# target's (libc6 too, which the libraries pull in).
cross_prepare() {
  local arch
  [[ " ${missing[*]}" == *:* ]] || return 0
  for arch in "${cross_architectures[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$arch" ||
      "${sudo[@]}" dpkg --add-architecture "$arch"
  done
  missing+=(libc6 "${cross_libraries[@]}")
}
cross_failed() {
  [[ " ${missing[*]}" == *:* ]] || return 0
  echo "The packages of ${cross_architectures[*]} must have the very version of this machine's" \
    "own: see apt-cache policy libc6 libc6:arm64 libc6:armhf." >&2
}
# --- end of cross builds ---

# --- The report page's validators from the npm registry (tests/browser) ---
# puppeteer-core drives Debian's Chromium and downloads no browser of its own; vnu-jar runs on
# Debian's Java, and its install script, which would fetch a Java, is not run (nor any other).
# Installed again only when the lock file has changed since.
npm_tools() {
  local folder=$root/build/npm lock=$root/tests/browser/package-lock.json
  cmp -s "$lock" "$folder/node_modules/.tallix-lock" && return 0
  mkdir -p "$folder"
  cp "$root/tests/browser/package.json" "$lock" "$folder/"
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
  cp "$lock" "$folder/node_modules/.tallix-lock"
}
# --- end of npm ---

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
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  cross_prepare
  "${sudo[@]}" apt-get update -q
  if ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    cross_failed
    exit 1
  fi
fi
[ "$1" = demo ] || npm_tools
