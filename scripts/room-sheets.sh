#!/usr/bin/env bash
# One picture a room from the contact sheet: the room large on top, each of
# its close-ups small beneath it, so a room and its close-ups can be checked
# against each other at a glance. Reads contact-sheet/ (scripts/contact-sheet.sh
# writes it) and writes contact-sheet/rooms/<room>.png and <room>_done.png
# (as a new game finds the room, and with every step done). Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
src=contact-sheet
out=contact-sheet/rooms
mkdir -p "$out"
font=/usr/share/fonts/opentype/cabin/Cabin-Regular.otf
[ -f "$font" ] || font=assets/fonts/Cabin-Regular.ttf
for room in main f1 f2 f3 f4 f5 f6; do
  for suffix in "" _done; do
    [ -f "$src/$room$suffix.png" ] || continue
    cus=()
    for k in 1 2 3 4 5 6 7 8 9; do
      f="$src/${room}_m$k$suffix.png"
      [ -f "$f" ] && cus+=("$f")
    done
    tmp=$(mktemp --suffix=.png)
    montage "${cus[@]}" -font "$font" -pointsize 14 -label '%t' -tile 3x \
      -geometry 264x158+4+4 -background '#1d2a3a' -fill '#f2efe6' "$tmp"
    montage "$src/$room$suffix.png" "$tmp" -tile 1x -geometry +0+4 \
      -background '#1d2a3a' "$out/$room$suffix.png"
    rm -f "$tmp"
  done
done
echo "Wrote $(ls "$out"/*.png | wc -l) room sheets into $out/"
