#!/usr/bin/env bash
# Draws doc/chart.png: the chart of the demo BBS's history as SVG, turned into a PNG by
# rsvg-convert.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh test
if ! command -v rsvg-convert >/dev/null; then
  echo "Installing: librsvg2-bin"
  as_root=$([ "$(id -u)" -eq 0 ] || echo sudo)
  export DEBIAN_FRONTEND=noninteractive
  $as_root apt-get update -q && $as_root apt-get install -y -q --no-install-recommends librsvg2-bin
fi

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tallix make_demo_bbs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/tools/make_demo_bbs "$work/bbs" >/dev/null
build/release/src/tallix -C "$work/bbs" chart -o "$work/chart.svg"
xmllint --noout "$work/chart.svg"
rsvg-convert --format=png --output="$work/chart.png" "$work/chart.svg"
mv "$work/chart.png" doc/chart.png
echo "doc/chart.png: $(stat -c %s doc/chart.png) bytes"
