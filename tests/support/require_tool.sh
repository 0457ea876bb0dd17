#!/bin/sh
# The rule of required_tool.hpp for scripts and CMake: require_tool.sh [--missing] PROGRAM...
# Status 0 where every PROGRAM is on the PATH. Else it names the missing one and ends with 77,
# which the test's SKIP_RETURN_CODE makes a skip, or with 1 where TALLIX_REQUIRE_TOOLS=1 (CI).
# --missing: the programs were missing when the build was configured, and count as missing.
missing=
if [ "${1:-}" = --missing ]; then
  missing=1
  shift
fi
for program in "$@"; do
  [ -z "$missing" ] && command -v "$program" >/dev/null 2>&1 && continue
  if [ "${TALLIX_REQUIRE_TOOLS:-}" = 1 ]; then
    echo "$program is missing, and TALLIX_REQUIRE_TOOLS=1 asks for every tool"
    exit 1
  fi
  echo "$program is missing: skipped"
  exit 77
done
