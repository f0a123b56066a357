#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, the game (vantor.js, vantor.wasm) and its data
# (vantor.data). Installs what it needs first, and builds the libraries for WebAssembly once per set of versions
# (scripts/web-deps.sh). With --tests it also builds the test programs, to run under node (scripts/test-web.sh).
# Serve the page with scripts/serve-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
if [ "${1:-}" = "--tests" ]; then tests=ON; fi
prefix=$(bash scripts/web-deps.sh)
# Debian's emscripten finds its JavaScript helpers among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The compiler cache, as in the desktop build (the web toolchain hides the host's programs from CMake's search).
# Paths inside the clone are hashed relative to it, so a fresh clone in another folder (CI's) still hits the cache.
launcher=()
if command -v ccache >/dev/null; then launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$(command -v ccache)"); fi
export CCACHE_BASEDIR="$PWD"
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_WEB_PREFIX="$prefix" \
  -DVANTOR_TESTS="$tests" -DVANTOR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build/wasm -j 2 $([ "$tests" = ON ] || echo --target vantor)
rm -rf build/web
mkdir -p build/web
cp build/wasm/vantor.js build/wasm/vantor.wasm build/wasm/vantor.data web/index.html web/icon.svg web/icon-180.png web/icon-512.png \
  web/manifest.webmanifest build/web/
echo "build-web: the page is in build/web ($(du -sh build/web | cut -f1)); serve it with: bash scripts/serve-web.sh"
