#!/usr/bin/env bash
# Installs what building and checking the Debian package needs, skipping
# what is there: dpkg-shlibdeps (dpkg-dev), fakeroot, lintian, and the
# validators of the desktop entry and the AppStream metainfo.
set -euo pipefail
"$(dirname "$0")/apt-install-missing.sh" dpkg-dev fakeroot file lintian desktop-file-utils appstream
