#!/usr/bin/env bash
# Builds the Debian package from a build tree and unpacks it into a scratch directory; runs the
# unpacked program for --version and a report on a demo BBS, then starts it in tmux on that BBS,
# up to its first question; Enter, Q and N then end it with status 0. A cross-built program runs
# through RUNNER (the emulator and its arguments). lintian must report neither errors nor
# warnings.
#   check_package.sh BUILD_DIR VERSION MAKE_DEMO_BBS [RUNNER...]
set -euo pipefail
"$(dirname "$0")/../support/require_tool.sh" tmux lintian || exit
build=$1
version=$2
make_demo_bbs=$3
shift 3
runner=("$@")
work=$(mktemp -d)
socket=$work/tmux.socket
# As the end-to-end tests do (tests/e2e/tmux_session.hpp): a watchdog that ends the server and
# removes the scratch directory when this script ends, even by SIGKILL or CTest's timeout. It
# reads a pipe whose writing end only this shell holds; no program started here gets it.
exec {lifeline}> >(exec setsid sh -c 'cat >/dev/null; tmux -S "$1" kill-server; rm -rf "$2"' \
  package-watchdog "$socket" "$work" >/dev/null 2>&1)
tmux_() { tmux -S "$socket" "$@" {lifeline}>&-; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
packages=("$work"/out/tallix_*_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "no tallix_<version>_<arch>.deb"; exit 1; }
package=${packages[0]}
echo "built $(basename "$package")"
dpkg-deb -f "$package" Architecture Depends
dpkg-deb -x "$package" "$work/root"
for file in usr/bin/tallix usr/share/man/man1/tallix.1.gz usr/share/doc/tallix/copyright \
  usr/share/bash-completion/completions/tallix; do
  test -f "$work/root/$file" || { echo "the package lacks /$file"; exit 1; }
done

report=$(lintian "$package" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if grep -q '^[EW]:' <<<"$report"; then echo "lintian reports errors or warnings"; exit 1; fi

"$(dirname "$0")/../support/check_unpacked_program.sh" "$work" "$work/root/usr/bin/tallix" \
  "$version" "$make_demo_bbs" "${runner[@]}"
program="${runner[*]} '$work/root/usr/bin/tallix'"
tmux_ -f /dev/null new-session -d -x 80 -y 25 -c "$work/bbs" \
  "env TERM=xterm-256color $program; echo \$? >'$work/status'; exec sleep 3600"

# Waits up to a minute, far longer than a start on a busy machine takes, for a text on the
# screen (where the program runs under an emulator too).
wait_for() {
  local deadline=$((SECONDS + 60))
  until tmux_ capture-pane -p -J | grep -qF "$1"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "no screen with: $1"
      tmux_ capture-pane -p
      exit 1
    fi
    sleep 0.1
  done
}

wait_for 'how many days back'
tmux_ send-keys Enter
wait_for '(Q)uit:'
tmux_ send-keys q
wait_for 'Y/N'
tmux_ send-keys n
deadline=$((SECONDS + 60))
until [ -s "$work/status" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
status=$(cat "$work/status" 2>/dev/null || echo none)
[ "$status" = 0 ] || { echo "the unpacked tallix ended with status $status"; exit 1; }
echo "the unpacked /usr/bin/tallix ran up to its first question and quit"
