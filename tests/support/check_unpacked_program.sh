#!/usr/bin/env bash
# Runs an unpacked tallix in the scratch directory WORK for --version, and for a check, which
# finds nothing, and a report on a demo BBS written by MAKE_DEMO_BBS, all through RUNNER (an
# emulator and its arguments) where given.
#   check_unpacked_program.sh WORK PROGRAM VERSION MAKE_DEMO_BBS [RUNNER...]
set -euo pipefail
work=$1
program=$2
version=$3
make_demo_bbs=$4
shift 4
runner=("$@")
name=$(basename "$program")
fail() {
  echo "$1"
  exit 1
}

# Runs a program in the scratch directory; its standard output, CRs dropped, in $out.
run() {
  local status=0
  out=$(cd "$work" && "${runner[@]}" "$@" </dev/null | tr -d '\r') || status=$?
  return $status
}
run "$program" --version || fail "$name --version failed"
[ "$out" = "tallix $version" ] || fail "$name --version printed: $out"
echo "$out"

run "$make_demo_bbs" --help || fail "make_demo_bbs --help failed"
[[ "$out" == "usage: make_demo_bbs "* ]] || fail "make_demo_bbs --help printed: $out"
[ ! -e "$work/--help" ] || fail "make_demo_bbs --help made a directory"
run "$make_demo_bbs" bbs >/dev/null || fail "make_demo_bbs failed"
run "$program" -C bbs check || fail "$name check found something in the demo BBS: $out"
run "$program" -C bbs report || fail "$name report failed"
grep -q '^History from .*: 400 days, 0 without a readable date$' <<<"$out" ||
  fail "the report does not count the demo's days: $out"
grep -q '^Total    400 ' <<<"$out" || fail "the report has no total of the demo's days: $out"
echo "the unpacked $name ran: --version, a check and a report on 400 days"
