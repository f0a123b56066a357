#!/usr/bin/env bash
# Installs what is needed, builds one preset (default: debug) and runs every test of it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
# Window tests need a display: without one, the suite runs on a virtual one when xvfb is installed (it is, by
# install-deps.sh); only where none can be had are they skipped, and they say so.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  # The virtual display has no GPU: SDL draws with its software renderer, not through Mesa's GL driver, which is
  # unloaded before the leak check and would show its one-off allocations as leaks of an unknown module.
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$(nproc)"
else
  ctest --preset "$preset" -j "$(nproc)"
fi
