#!/usr/bin/env bash
# Installs the Debian packages Fernhollow needs to build, test and play
# (xvfb: a test plays in a real X11 window, xdotool clicks in it), skipping
# the ones already there, then what the browser build and its tests need
# (scripts/install-web-deps.sh; FH_WEB=0 leaves that out).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-cabin fonts-ebgaramond
  xvfb xauth xdotool
)
"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
if [ "${FH_WEB:-1}" != 0 ]; then
  "$(dirname "$0")/install-web-deps.sh"
fi
