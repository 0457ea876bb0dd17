#!/usr/bin/env bash
# Configures and builds one build directory: build.sh DIR [CMAKE OPTION...] [-- TARGET...], every
# target where none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
targets=()
[ $# -le 1 ] || targets=(--target "${@:2}")
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
