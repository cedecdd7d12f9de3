#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: the tests, the
# benchmarks and the tools are built by scripts/build.sh and scripts/test.sh),
# and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser build's tools (emscripten, chromium) are not needed to play.
FH_WEB=0 ./scripts/install-deps.sh
FH_TARGET=fernhollow ./scripts/build.sh
exec ./build/fernhollow "$@"
