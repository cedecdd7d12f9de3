#!/usr/bin/env bash
# Builds the game and writes the contact sheet of the house into
# contact-sheet/: every room and close-up, new and with every step done, and
# one picture a room (contact-sheet/rooms/: the room large, its close-ups
# small beneath it).
set -euo pipefail
cd "$(dirname "$0")/.."
FH_WEB=0 ./scripts/install-deps.sh
./scripts/build.sh
mkdir -p contact-sheet
./build/fernhollow --headless --script scripts/contact-sheet.fhs
echo "Wrote $(ls contact-sheet/*.png | wc -l) pictures into contact-sheet/"
# The player's help (hint card, notebook, reveal, settings) at the smallest
# and at a large screen, each from a new game of its own.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p contact-sheet/help contact-sheet/help-1920x1080
./build/fernhollow --headless --data-dir "$tmp/a" --script scripts/help-sheet.fhs
sed 's|contact-sheet/help/|contact-sheet/help-1920x1080/|' scripts/help-sheet.fhs >"$tmp/help-1080.fhs"
./build/fernhollow --headless --size 1920x1080 --data-dir "$tmp/b" --script "$tmp/help-1080.fhs"
echo "Wrote the help at 800 x 480 and 1920 x 1080 into contact-sheet/help*/"
./scripts/room-sheets.sh
