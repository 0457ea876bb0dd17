#!/usr/bin/env bash
# Builds TALLIX, writes a demo BBS directory and starts TALLIX in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh demo
# Only what the demo needs, so the first screen does not wait for the test suite to compile.
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -- tallix make_demo_bbs
demo=$(pwd)/build/demo-bbs
rm -rf "$demo"
build/release/tools/make_demo_bbs "$demo"
cd "$demo"
exec ../release/src/tallix
