#!/usr/bin/env bash
# Builds the browser build and plays it in headless Chromium
# (tests/web/browser.test.mjs). The screen comparison uses the desktop game
# in ${BUILD_DIR:-build} when it has been built.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-web-deps.sh
./scripts/web-build.sh
FH_SITE="${WEB_BUILD_DIR:-build-web}/site" FH_NATIVE="${BUILD_DIR:-build}/fernhollow" \
  node --test tests/web/browser.test.mjs
