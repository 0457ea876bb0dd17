#!/usr/bin/env bash
# The bash completion, sourced into a plain bash (no bash-completion package): what it offers
# for each command line, in a scratch directory with one directory and one file.
#   check_completion.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bbs
touch backup.dat

# shellcheck source=/dev/null
source "$completion"
failed=0
# Completes the words of "$1" (the last one possibly empty) and compares with "$2".
expect() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  # Outside a real completion compopt fails, as it may: the function must not stop on it.
  set +e
  _tallix
  set -e
  # bash shows them sorted, whatever their order here
  local got wanted
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  wanted=$(printf '%s\n' $2 | sort | xargs)
  if [ "$got" != "$wanted" ]; then
    echo "'$1': got '$got', expected '$2'"
    failed=1
  fi
}

expect "tallix " "export report chart check totals import"
expect "tallix ch" "chart check"
expect "tallix -" "-C --directory --history --drive --dosbox-conf -h --help --version"
expect "tallix -C " "bbs"
expect "tallix --directory=b" "bbs"
expect "tallix -C bbs --history backup.dat to" "totals"
expect "tallix totals --" "--write --force --history --drive --dosbox-conf --help --version"
expect "tallix --drive C=bbs ch" "chart check"
expect "tallix check --dosbox-conf b" "backup.dat bbs"
expect "tallix export --format " "csv json jsonl"
expect "tallix export --format = j" "json jsonl"
expect "tallix export --format=j" "json jsonl"
expect "tallix report --by " "month year"
expect "tallix chart --by " "day week month"
expect "tallix export --by " "day month year"
expect "tallix chart -o b" "backup.dat bbs"
expect "tallix report --top " ""
expect "tallix check " ""
expect "tallix import " "backup.dat bbs"
expect "tallix import --d" "--dry-run --drive --dosbox-conf"
expect "tallix import days.csv --format " "csv json jsonl"
[ "$failed" -eq 0 ] && echo "the completion offers what each command line takes"
exit "$failed"
