#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole
# test suite: the desktop build's with CTest, then the browser build's in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The installed-tree test validates the desktop entry and the metainfo.
./scripts/install-packaging-deps.sh
./scripts/build.sh -DFH_WERROR=ON
(cd "${BUILD_DIR:-build}" &&
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)")
./scripts/web-test.sh
