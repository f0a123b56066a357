#!/usr/bin/env bash
# The browser build's checks: builds the page and the test programs with the web toolchain (scripts/build-web.sh
# --tests), runs the suite under node, then the browser smoke test in headless Chromium (tests/browser/smoke.js),
# which also compares a headless Level01 run in the page with the desktop's when build/release/vantor exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh --tests
cache="${VANTOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-web}"

# The tests that start another process cannot run here: a WebAssembly program starts none. The app's tests all run
# the vantor program (command line, validate, replays, the bot, texts check), so that test program is left out; a
# few tests elsewhere run it too (prefs, level runs), and the store's crash and full-disk tests and the purchase kill
# test fork a child to kill or limit. They run in every desktop build.
needs_process=(ValidateCommand PrefsCommandTest LevelRunTest StoreCrashTest StoreFullDisk PurchaseCrash)
echo "test-web: not run under node, as they start a process: vantor_tests_app, and the tests of ${needs_process[*]}"
skip="-$(printf '*%s.*:' "${needs_process[@]}")"
# One node per test program (two at a time), rather than one per test: starting a program is the slow part.
(cd build/wasm/tests && ls vantor_tests_*.js | grep -vx vantor_tests_app.js | xargs -P 2 -I{} bash -c '
  if node --no-experimental-fetch "$1" --gtest_filter="$2" > "$1.log" 2>&1; then
    echo "test-web: $1: $(grep -E "^\[  PASSED  \]" "$1.log")$(grep -E "^\[  SKIPPED \] [0-9]" "$1.log" | sed "s/^.*\] \([0-9]* tests*\).*/, skipped \1/")"
  else
    cat "$1.log"; echo "test-web: $1 FAILED"; exit 1
  fi' _ {} "$skip")

# The browser driver, kept with the other web builds outside the clone.
driver="$cache/npm"
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
  npm install --no-audit --no-fund --prefix "$driver" puppeteer-core@23.9.0 >/dev/null
fi
summary=()
if [ -x build/release/vantor ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  ./build/release/vantor --save-dir "$scratch/saves" run --level Level01 --headless --seed 7 --json > "$scratch/summary"
  summary=(--summary "$scratch/summary")
fi
NODE_PATH="$driver/node_modules" node tests/browser/smoke.js "${summary[@]}"
