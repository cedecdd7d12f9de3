#!/usr/bin/env bash
# The installed game, moved elsewhere as a whole, plays from its own tree
# with no checkout: `cmake --install` into a DESTDIR, the tree moved, its
# data found beside the program (the settings file read is the moved one),
# the desktop entry and metainfo valid.
#
#   installed_tree_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/fh-installed-XXXXXX")"
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/fernhollow >/dev/null
# Moved: nothing of the prefix it was built for, nor of the checkout, is used.
mv "$work/stage/opt/fernhollow" "$work/moved"
tree="$work/moved"

for f in bin/fernhollow share/fernhollow/settings.json share/fernhollow/icon/fernhollow.svg \
         share/applications/org.fernhollow.Fernhollow.desktop \
         share/metainfo/org.fernhollow.Fernhollow.metainfo.xml \
         share/icons/hicolor/scalable/apps/fernhollow.svg share/icons/hicolor/16x16/apps/fernhollow.png \
         share/icons/hicolor/512x512/apps/fernhollow.png share/doc/fernhollow/copyright \
         share/doc/fernhollow/changelog.gz; do
  [ -f "$tree/$f" ] || { echo "not installed: $f"; exit 1; }
done
if file "$tree/bin/fernhollow" | grep -q "not stripped"; then echo "the installed program is not stripped"; exit 1; fi

# The shipped settings set no address, so "More games" is hidden...
cat >"$work/play.fhs" <<'FHS'
wait 6300
tap root/play_btn
expect label:root == instrcutionpage
expect visible:root/more_btn == false
FHS
(cd "$work" && env -u FH_ASSETS -u FERNHOLLOW_SETTINGS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$tree/bin/fernhollow" --headless --script "$work/play.fhs" --data-dir "$work/data")
# ...and a publisher's address in the moved tree's own settings shows it.
sed -i 's#"moreGamesAddress": ""#"moreGamesAddress": "https://games.test/store"#' "$tree/share/fernhollow/settings.json"
sed -i 's#visible:root/more_btn == false#visible:root/more_btn == true#' "$work/play.fhs"
(cd "$work" && env -u FH_ASSETS -u FERNHOLLOW_SETTINGS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$tree/bin/fernhollow" --headless --script "$work/play.fhs" --data-dir "$work/data")

version="$("$tree/bin/fernhollow" --version)"
grep -q "<release version=\"${version#fernhollow }\"" "$tree/share/metainfo/org.fernhollow.Fernhollow.metainfo.xml" ||
  { echo "the metainfo has no release entry for $version"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tree/share/applications/org.fernhollow.Fernhollow.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$tree/share/metainfo/org.fernhollow.Fernhollow.metainfo.xml"
fi
echo "the moved install plays"
