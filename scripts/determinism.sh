#!/usr/bin/env bash
# The same seed and the same commands give the same trace from a GCC build and from a Clang build. The greedy
# player plays a short run of Level01 on each and records it; the recordings and the traces must match byte for
# byte, and each build's replay of the other's recording must give the same trace again.
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_build="${1:-build/release}"
clang_build=build/clang
cmake --preset clang > /dev/null
cmake --build --preset clang --target vantor -j "$(nproc)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run=(run --level Level01 --seed 3 --bot greedy --max-seconds 90 --json)
"$gcc_build/vantor" "${run[@]}" --record "$out/gcc.rec" --trace "$out/gcc.trace" > /dev/null
"$clang_build/vantor" "${run[@]}" --record "$out/clang.rec" --trace "$out/clang.trace" > /dev/null
status=0
cmp "$out/gcc.rec" "$out/clang.rec" || { echo "determinism: the two builds' players took different commands"; status=1; }
cmp "$out/gcc.trace" "$out/clang.trace" || { echo "determinism: the two builds' traces differ"; status=1; }
"$clang_build/vantor" run --level Level01 --replay "$out/gcc.rec" --json --trace "$out/clang-replay.trace" > /dev/null
"$gcc_build/vantor" run --level Level01 --replay "$out/clang.rec" --json --trace "$out/gcc-replay.trace" > /dev/null
cmp "$out/gcc.trace" "$out/clang-replay.trace" || { echo "determinism: Clang's replay of GCC's run differs"; status=1; }
cmp "$out/clang.trace" "$out/gcc-replay.trace" || { echo "determinism: GCC's replay of Clang's run differs"; status=1; }
[ $status -eq 0 ] && echo "determinism: GCC and Clang agree ($(wc -l < "$out/gcc.trace") trace lines, $(($(wc -l < "$out/gcc.rec") - 2)) commands)"
exit $status
