#!/usr/bin/env bash
# Builds the Debian package of the game into build-release/ (or
# $BUILD_DIR): a stripped Release build installed under /usr (the program
# in /usr/games, as Debian keeps games), packed by
# CPack, with its dependencies found by dpkg-shlibdeps. Then checks it:
# lintian, the desktop entry and the metainfo, and the packed game playing
# a short script headless from its unpacked tree.
set -euo pipefail
cd "$(dirname "$0")/.."
FH_WEB=0 ./scripts/install-deps.sh
./scripts/install-packaging-deps.sh
dir="${BUILD_DIR:-build-release}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DFH_TESTS=OFF -DFH_BENCH=OFF "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/fernhollow_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls "$dir"/fernhollow_*.deb)"

# lintian: errors fail; warnings are shown.
lintian --fail-on error "$deb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.fernhollow.Fernhollow.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.fernhollow.Fernhollow.metainfo.xml"
printf 'wait 6300\ntap root/play_btn\nexpect label:root == instrcutionpage\n' >"$work/play.fhs"
env -u FH_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$work/root/usr/games/fernhollow" --headless --script "$work/play.fhs" --data-dir "$work/data"
echo "Built $deb"
