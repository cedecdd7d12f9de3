#!/usr/bin/env bash
# Installs the Debian packages Fernhollow needs to build, test and play,
# skipping the ones already there, then what the browser build and its
# tests need (scripts/install-web-deps.sh; FH_WEB=0 leaves that out).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-cabin fonts-ebgaramond
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ "${FH_WEB:-1}" != 0 ]; then
  "$(dirname "$0")/install-web-deps.sh"
fi
