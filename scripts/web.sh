#!/usr/bin/env bash
# Builds the browser build and serves it: open http://127.0.0.1:8080/ in a
# desktop browser. HOST=0.0.0.0 serves it to the local network as well, for
# a phone on the same network (see the README). PORT changes the port.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-web-deps.sh
./scripts/web-build.sh
host="${HOST:-127.0.0.1}"
port="${PORT:-8080}"
if [ "$host" = "0.0.0.0" ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "On a phone on this network: http://$ip:$port/" ;; esac
  done
fi
exec node app/web/tools/serve.mjs "${WEB_BUILD_DIR:-build-web}/site" --host "$host" --port "$port"
