#!/bin/sh
# Runs a Windows program under Wine: wine_run.sh DEFAULT_PREFIX PROGRAM [ARGS...].
# The prefix is $WINEPREFIX where it is set, else DEFAULT_PREFIX, made on first use.
#
# The first program of a new Wine server starts Wine's services, which keep that program's
# standard output and error open as long as the server lives; CTest waits for both to close, so
# every test would last as long as the server. So a new server (kept 60 s after its last program)
# gets its services from wineboot here, with no output. Under a lock: tests start together.
set -eu
default_prefix=$1
shift
export WINEPREFIX="${WINEPREFIX:-$default_prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine names Unix files in the character set of the Unix locale: in one that is not UTF-8 (a
# fresh system without LANG has POSIX) it cannot make a file whose name holds letters of code
# page 437. Such a locale gives way to C.UTF-8, which every Debian system has.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init </dev/null >/dev/null 2>&1 9>&-
# Status 0: this started a new server; 2: one runs already.
if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
  wineboot </dev/null >/dev/null 2>&1 9>&-
fi
exec 9>&-
exec wine "$@"
