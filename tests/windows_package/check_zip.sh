#!/usr/bin/env bash
# Makes the Windows zip from a build tree, unpacks it into a scratch directory and checks what it
# holds: tallix.exe needing no DLL but the system's, the manual as text and the licence, both
# with CR LF line ends. Then runs the unpacked tallix.exe for --version and for a report on a
# demo BBS, through RUNNER (Wine and its arguments) where given.
#   check_zip.sh BUILD_DIR VERSION OBJDUMP MAKE_DEMO_BBS [RUNNER...]
set -euo pipefail
build=$1
version=$2
objdump=$3
make_demo_bbs=$4
shift 4
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$1"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/out" >/dev/null
zips=("$work"/out/tallix-*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "no tallix-<version>-<system>.zip"
zip=${zips[0]}
echo "built $(basename "$zip")"
top=$(basename "$zip" .zip)
listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="$top/LICENSE.txt $top/tallix.exe $top/tallix.txt "
[ "$listing" = "$expected" ] || fail "the zip holds: $listing; expected: $expected"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
unpacked=$work/unpacked/$top

# Only DLLs every Windows has: the C++ run-time, libgcc and winpthread are linked in.
imports=$("$objdump" -p "$unpacked/tallix.exe" | sed -n 's/^\s*DLL Name: //p' | sort -f)
echo "tallix.exe imports:" $imports
while read -r dll; do
  grep -qixE '(kernel32|msvcrt|shell32|user32|advapi32|api-ms-win-[a-z0-9-]+)\.dll' <<<"$dll" ||
    fail "tallix.exe imports $dll, which Windows does not ship"
done <<<"$imports"

for text in tallix.txt LICENSE.txt; do
  lines=$(wc -l <"$unpacked/$text")
  crlf=$(grep -c $'\r$' "$unpacked/$text" || true)
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
grep -q '^TALLIX(1)' "$unpacked/tallix.txt" || fail "tallix.txt is not the manual"
grep -q $'\b' "$unpacked/tallix.txt" && fail "tallix.txt has overstrikes"
cmp -s <(tr -d '\r' <"$unpacked/LICENSE.txt") "$(dirname "$0")/../../LICENSE" ||
  fail "LICENSE.txt is not the licence"

"$(dirname "$0")/../support/check_unpacked_program.sh" "$work" "$unpacked/tallix.exe" "$version" \
  "$make_demo_bbs" "${runner[@]}"
