#!/usr/bin/env bash
# A developer's mutation run, kept out of CI: puts each fault of a list into a scratch copy of
# the working tree, one at a time, rebuilds what changed and runs the suites, then prints which
# faults the suites caught and which survived.
#
#   scripts/mutate.sh [--e2e] [--scratch DIR] [--rev REV] [FAULTS]
#
# FAULTS (default scripts/mutations.tsv) holds one fault a line, three fields separated by tabs:
# a short name, a file under the tree, and a sed expression that changes one line of it. Lines
# starting with "#" and empty lines are skipped. The scratch copy (default /tmp/tallix-mutate)
# is built once and reused by later runs, so each fault costs only its own rebuild. --rev puts
# the files of a commit there instead of the working tree, to see what an older suite caught.
set -uo pipefail
cd "$(dirname "$0")/.."
source_tree=$PWD

labels='^(unit|scenario)'
rev=
scratch=/tmp/tallix-mutate
faults=scripts/mutations.tsv
while [ $# -gt 0 ]; do
  case $1 in
    --e2e) labels='^(unit|scenario|e2e)' ;;
    --scratch) scratch=$2; shift ;;
    --rev) rev=$2; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) faults=$1 ;;
  esac
  shift
done
faults=$(realpath "$faults")
mkdir -p "$scratch"
jobs=6

# The tracked and new files of the working tree as they stand (or those of --rev) over the
# scratch copy; only files whose content differs are copied, so the build redoes no more.
stage=$(mktemp -d)
if [ -n "$rev" ]; then
  git -C "$source_tree" archive "$rev" | tar -C "$stage" -xf -
else
  git -C "$source_tree" ls-files -co --exclude-standard -z |
    tar -C "$source_tree" --null -T - -cf - | tar -C "$stage" -xf -
fi
(cd "$stage" && find . -type f -print0) | while IFS= read -r -d '' file; do
  if ! cmp -s "$stage/$file" "$scratch/$file"; then
    mkdir -p "$(dirname "$scratch/$file")"
    cp "$stage/$file" "$scratch/$file"
  fi
done
rm -rf "$stage"
cd "$scratch"

build() { cmake --build build -j "$jobs" >build/mutate.log 2>&1; }
suites() { ctest --test-dir build -L "$labels" -j "$jobs" --timeout 120 >build/ctest.log 2>&1; }

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIX_BENCHMARKS=OFF \
    >/dev/null || exit 1
fi
build || { echo "the unchanged tree does not build: $scratch/build/mutate.log"; exit 1; }
suites || { echo "the unchanged tree fails its tests: $scratch/build/ctest.log"; exit 1; }

caught=0
survived=0
while IFS=$'\t' read -r name file expression; do
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  cp "$file" build/original
  sed -i -e "$expression" "$file"
  if cmp -s "$file" build/original; then
    result="NOT APPLIED"
  elif ! build; then
    result="does not build"
  elif suites; then
    result="SURVIVED"
    survived=$((survived + 1))
  else
    failed=$(grep -E '^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess.*)\)$' \
      build/ctest.log | sed -E 's/^[[:space:]]+[0-9]+ - //; s/ \(.*//')
    result="caught by $(grep -c . <<<"$failed") test(s): $(head -3 <<<"$failed" | tr '\n' ' ')"
    caught=$((caught + 1))
  fi
  # A fresh copy, not cp -p: the restored file must be newer than what the fault built.
  cat build/original >"$file"
  printf '%-50s %s\n' "$name" "$result"
done <"$faults"
build >/dev/null
echo "caught $caught, survived $survived"
