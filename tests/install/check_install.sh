#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the program in bin/
# a manual page that man can show, with its usual sections, the bash completion, and the
# copyright file.
set -euo pipefail
"$(dirname "$0")/../support/require_tool.sh" man || exit
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tallix"
page="$prefix/share/man/man1/tallix.1.gz"
test -f "$page"
text=$(MANPAGER=cat MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
  grep -q "^$section" <<<"$text" || { echo "manual page lacks $section"; exit 1; }
done
test -f "$prefix/share/doc/tallix/copyright"
completion="$prefix/share/bash-completion/completions/tallix"
bash -n "$completion"
echo "installed: bin/tallix, share/man/man1/tallix.1.gz, share/bash-completion/completions/tallix" \
  "and share/doc/tallix/copyright"
