#!/usr/bin/env bash
# Draws doc/screenshot.png from a real TALLIX page: the demo BBS in a private tmux server, its
# first page captured with colours, turned into a code page 437 ANSI screen and drawn by
# ansilove in its VGA font. Then doc/chart.png and doc/page.png, by scripts/chart_png.sh and
# scripts/page_png.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/bootstrap.sh test
# Beyond the build the picture needs ansilove.
if ! command -v ansilove >/dev/null; then
  echo "Installing: ansilove"
  as_root=$([ "$(id -u)" -eq 0 ] || echo sudo)
  export DEBIAN_FRONTEND=noninteractive
  $as_root apt-get update -q && $as_root apt-get install -y -q --no-install-recommends ansilove
fi

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tallix make_demo_bbs

work=$(mktemp -d)
server=tallix-shot-$$
tmux_() { tmux -L "$server" "$@"; }
socket=""
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  # A server whose last pane ended may leave its socket behind.
  [ -z "$socket" ] || rm -f "$socket"
  rm -rf "$work"
}
trap cleanup EXIT

build/release/tools/make_demo_bbs "$work/bbs" >/dev/null
tmux_ -f /dev/null new-session -d -x 80 -y 25 -c "$work/bbs" \
  "env TERM=xterm-256color '$root/build/release/src/tallix'"
socket=$(tmux_ display-message -p '#{socket_path}')
size=$(tmux_ display-message -p '#{pane_width}x#{pane_height}')
[ "$size" = 80x25 ] || { echo "screenshot: the pane is $size, not 80x25" >&2; exit 1; }

# Waits up to 10 s until the screen shows every given text and has stopped changing.
wait_for() {
  local screen previous=""
  for _ in $(seq 100); do
    screen=$(tmux_ capture-pane -p -J)
    local text all=1
    for text in "$@"; do [[ $screen == *"$text"* ]] || all=0; done
    [ $all -eq 1 ] && [ "$screen" = "$previous" ] && return 0
    previous=$screen
    sleep 0.1
  done
  echo "screenshot: no screen with: $*" >&2
  tmux_ capture-pane -p >&2
  exit 1
}

wait_for 'how many days back'
tmux_ send-keys Enter
wait_for 'Back:  Date' '(Q)uit:'
tmux_ capture-pane -p -e -J >"$work/page.txt"
scripts/ansi_from_capture.pl <"$work/page.txt" | iconv -f UTF-8 -t CP437 >"$work/page.ans"
ansilove -q -c 80 -i -o "$work/page.png" "$work/page.ans"
mv "$work/page.png" doc/screenshot.png
echo "doc/screenshot.png: $(stat -c %s doc/screenshot.png) bytes"

tmux_ send-keys q
wait_for 'Y/N'
tmux_ send-keys n

# The chart of the same demo history, from the SVG that tallix chart writes, and its report as a
# web page, drawn by Chromium.
scripts/chart_png.sh
scripts/page_png.sh
