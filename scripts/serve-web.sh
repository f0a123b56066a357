#!/usr/bin/env bash
# Serves the page built by scripts/build-web.sh on 127.0.0.1 (port 8080, or the first argument). To play on a phone
# on the same network, make the port reachable from it, e.g. with `adb reverse tcp:8080 tcp:8080` over USB or an SSH
# tunnel, and open http://127.0.0.1:8080/ in the phone's browser.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
[ -f build/web/index.html ] || { echo "serve-web: no page yet; build it with: bash scripts/build-web.sh"; exit 1; }
echo "serve-web: http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
