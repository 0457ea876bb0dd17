#!/bin/sh
# Runs a Windows program under Wine: wine_run.sh DEFAULT_PREFIX PROGRAM [ARGS...].
# The prefix is $WINEPREFIX where it is set, else DEFAULT_PREFIX, made on first use under a lock
# so that tests started together do not each make it.
set -eu
default_prefix=$1
shift
export WINEPREFIX="${WINEPREFIX:-$default_prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init' >/dev/null 2>&1
fi
exec wine "$@"
