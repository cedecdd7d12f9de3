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
./scripts/room-sheets.sh
