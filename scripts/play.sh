#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: the tests, the
# benchmarks and the tools are built by scripts/build.sh and scripts/test.sh),
# and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser build's tools (emscripten, chromium) are not needed to play.
FH_WEB=0 ./scripts/install-deps.sh
# A first build is a player's: optimised, without debug information, which
# compiles much sooner. A build tree that is already there keeps its type.
dir="${BUILD_DIR:-build}"
type=""
if [ -f "$dir/CMakeCache.txt" ]; then
  type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")"
fi
BUILD_TYPE="${BUILD_TYPE:-${type:-Play}}" FH_TARGET=fernhollow ./scripts/build.sh
exec "./$dir/fernhollow" "$@"
