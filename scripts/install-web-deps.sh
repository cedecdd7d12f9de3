#!/usr/bin/env bash
# Installs what the browser build and its tests need, skipping what is
# there: Debian's emscripten and chromium, librsvg's rsvg-convert (the web
# app's icons), Node.js with npm, and the tests' one npm package
# (playwright-core, which drives the installed chromium and downloads no
# browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten chromium fonts-cabin fonts-ebgaramond librsvg2-bin)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
./scripts/apt-install-missing.sh "${packages[@]}"
if [ ! -d tests/web/node_modules/playwright-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
