#!/usr/bin/env bash
# Builds the browser build (WebAssembly, with Debian's emscripten) and puts
# the site together in ${WEB_BUILD_DIR:-build-web}/site. Extra arguments go
# to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WEB_BUILD_DIR:-build-web}"
# Debian's emscripten finds its JavaScript tools only through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DFH_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
