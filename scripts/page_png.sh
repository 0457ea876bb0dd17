#!/usr/bin/env bash
# Draws doc/page.png: the demo BBS's report as a web page (tallix report --format html), as
# Debian's Chromium headless draws it in a desktop window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh test
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tallix make_demo_bbs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/tools/make_demo_bbs "$work/bbs" >/dev/null
build/release/src/tallix -C "$work/bbs" report --format html --top 5 -o "$work/page.html"
tidy -errors -quiet "$work/page.html"

# Chromium's sandbox refuses to run as root; anyone else keeps it.
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
  --hide-scrollbars --window-size=1100,1650 --screenshot="$work/page.png" \
  "file://$work/page.html" 2>"$work/chromium.log" || { cat "$work/chromium.log" >&2; exit 1; }
mv "$work/page.png" doc/page.png
echo "doc/page.png: $(stat -c %s doc/page.png) bytes"
