#!/usr/bin/env bash
# Runs every command of the README's shell blocks, in order, so that a command the README promises cannot break
# unnoticed. The test command is CI's own first step, and the benchmarks are run by scripts/bench-smoke.sh in a
# short smoke mode; neither is run again here. The play command runs headless (without a display it plays the first level to its end). Saved progress
# goes to a temporary folder, never the user's.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data"

mapfile -t commands < <(awk '/^```sh$/ {inside=1; next} /^```/ {inside=0} inside' README.md |
  sed -e 's/[[:space:]]*#.*$//' -e '/^[[:space:]]*$/d')
[ ${#commands[@]} -gt 0 ] || { echo "readme-commands: README.md has no shell commands"; exit 1; }

failed=0
for command in "${commands[@]}"; do
  case "$command" in
    "bash scripts/test.sh"*) echo "== skip (CI runs it first): $command"; continue ;;
    *bench/*_bench*) echo "== skip (bench-smoke.sh runs it): $command"; continue ;;
  esac
  echo "== $command"
  if ! env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$command" > "$scratch/out" 2>&1; then
    echo "readme-commands: failed: $command"; tail -n 30 "$scratch/out"; failed=1
  fi
done
rm -f shot.png
exit $failed
