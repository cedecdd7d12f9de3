#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser build's tools (emscripten, chromium) are not needed to play.
FH_WEB=0 ./scripts/install-deps.sh
./scripts/build.sh
exec ./build/fernhollow "$@"
