#!/usr/bin/env bash
# Runs every command of the README's shell blocks, in order, so that a command the README promises cannot break
# unnoticed. The test command is CI's own first step, and the benchmarks are run by scripts/bench-smoke.sh in a
# short smoke mode; neither is run again here, nor the browser build, which CI's scripts/test-web.sh makes before
# this runs (the server command is run until it serves that page). The play command runs headless (without a display it plays the first level to its end). Saved progress
# goes to a temporary folder, never the user's.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data"

mapfile -t commands < <(awk '/^```sh$/ {inside=1; next} /^```/ {inside=0} inside' README.md |
  sed -e 's/[[:space:]]*#.*$//' -e '/^[[:space:]]*$/d')
[ ${#commands[@]} -gt 0 ] || { echo "readme-commands: README.md has no shell commands"; exit 1; }

# A server runs until stopped: it passes when it serves the page within a minute, and is stopped then.
serve_check() {
  local port=8765
  setsid bash -c "$1 $port" > "$scratch/serve" 2>&1 &
  local server=$!
  local answered=1
  for _ in $(seq 60); do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1], timeout=2)" \
        "http://127.0.0.1:$port/index.html" 2>/dev/null; then answered=0; break; fi
    sleep 1
  done
  kill -- -"$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  [ $answered -eq 0 ] || { echo "readme-commands: no page served: $1"; tail -n 30 "$scratch/serve"; }
  return $answered
}

failed=0
for command in "${commands[@]}"; do
  case "$command" in
    "bash scripts/test.sh"*) echo "== skip (CI runs it first): $command"; continue ;;
    *bench/*_bench*) echo "== skip (bench-smoke.sh runs it): $command"; continue ;;
    "bash scripts/build-web.sh"*) echo "== skip (CI's scripts/test-web.sh builds the page): $command"; continue ;;
    "bash scripts/serve-web.sh"*) echo "== $command (until it answers)"; serve_check "$command" || failed=1; continue ;;
  esac
  echo "== $command"
  if ! env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$command" > "$scratch/out" 2>&1; then
    echo "readme-commands: failed: $command"; tail -n 30 "$scratch/out"; failed=1
  fi
done
rm -f shot.png
exit $failed
