#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) under AddressSanitizer.
# VANTOR_FUZZ_BUILD_DIR names the build folder (default build/fuzz). An input that crashes a target is kept in
# <build>/crashes/ and fails the run; turn it into a regression test once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${VANTOR_FUZZ_BUILD_DIR:-build/fuzz}"

targets=()
for source in fuzz/*.cpp; do
  [ -e "$source" ] || continue
  stem=$(basename "$source" .cpp)
  targets+=("fuzz_${stem%_fuzz}")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }

bash scripts/install-deps.sh
# libFuzzer's runtime comes with compiler-rt, a package of its own on Debian; fail early and say so if it is missing.
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe_dir/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe_dir/probe.cpp" -o "$probe_dir/probe" 2> "$probe_dir/log"; then
  cat "$probe_dir/log"
  echo "clang++ cannot link a libFuzzer target: is compiler-rt (libclang-rt-14-dev) installed?"
  exit 1
fi

# Optimised, but with asserts on: an input that breaks an invariant is a finding too.
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/crashes"
# The targets run side by side (each is one process on one core); each one's full output goes to <build>/<name>.log.
pids=()
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  extra=()
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] && extra+=("$seeds")
  # The authored scenes and tables are the loader's best starting points (read only: new inputs go to $corpus).
  [ "$name" = fuzz_scene_load ] && extra+=(data/scenes data/DB_Vantor)
  dict="fuzz/${name#fuzz_}.dict"
  [ -f "$dict" ] && extra=(-dict="$dict" "${extra[@]}")
  echo "== $name for ${seconds}s (log: $build/$name.log)"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "${extra[@]}" > "$build/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "== $name: nothing found"
    grep -E '^(Done|stat::)' "$build/$name.log" || true
  else
    failed=1
    echo "== $name FAILED; the input is in $build/crashes/"
    tail -n 80 "$build/$name.log"
  fi
done
exit "$failed"
