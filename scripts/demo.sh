#!/usr/bin/env bash
# Builds TALLIX, writes a demo BBS directory and starts TALLIX in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
demo=$(pwd)/build/demo-bbs
rm -rf "$demo"
build/release/tools/make_demo_bbs "$demo"
cd "$demo"
exec ../release/src/tallix
