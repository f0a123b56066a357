#!/usr/bin/env bash
# Installs what is needed, builds the release preset and plays: a window when a display is present, otherwise a
# headless run of the first level that prints how it went. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vantor
exec ./build/release/vantor "$@"
