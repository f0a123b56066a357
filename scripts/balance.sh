#!/usr/bin/env bash
# The balance table of docs/balance.md: every level played headless over a few seeds, first with nobody building
# (each must be lost, and not by a timeout), then by the greedy bot (`run --bot greedy`), then by the same bot held to
# one tower kind at a time (`--only-tower KIND`, each kind on seeds 1 to 3): no kind should win a level alone.
# Prints the table in Markdown; paste it into docs/balance.md. Plays whole levels: minutes, not seconds. JOBS runs
# go side by side (default 4). LEVELS="Level02 Level12" plays only those rows.
#   scripts/balance.sh [BUILD_DIR] [SEEDS] [DATA_DIR] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
seeds="${2:-5}"
data="${3:-data}"
jobs="${4:-4}"
kinds="Pa_Forest Pa_Rock Pa_Poison Pa_Wind Whare_Toa"
kind_seeds=3

land() {
  case "$1" in
    Level0[1-5]) echo Forest ;;
    Level0[6-9] | Level10) echo Mudflats ;;
    *) echo Mountains ;;
  esac
}

# One run: "LEVEL PLAYER SEED OUTCOME STARS", PLAYER being nobody, greedy or a tower kind.
play() {
  local level="$1" player="$2" seed="$3" summary
  local args=(run --level "$level" --seed "$seed" --json)
  case "$player" in
    nobody) ;;
    greedy) args+=(--bot greedy) ;;
    *) args+=(--bot greedy --only-tower "$player") ;;
  esac
  summary=$("$build/vantor" --data "$data" "${args[@]}" 2>/dev/null) || summary='{"outcome":"none","stars":0}'
  echo "$level $player $seed $(sed -n 's/.*"outcome":"\([a-z]*\)".*/\1/p' <<< "$summary") \
$(sed -n 's/.*"stars":\([0-9]*\).*/\1/p' <<< "$summary")"
}
export -f play
export build data

levels=()
for n in $(seq 1 15); do
  level=$(printf "Level%02d" "$n")
  [ -n "${LEVELS:-}" ] && [[ " $LEVELS " != *" $level "* ]] && continue
  [ -f "$data/scenes/$level.json" ] && levels+=("$level")
done

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for level in "${levels[@]}"; do
  for seed in 1 2 3; do echo "$level nobody $seed"; done
  for seed in $(seq 1 "$seeds"); do echo "$level greedy $seed"; done
  for kind in $kinds; do
    for seed in $(seq 1 "$kind_seeds"); do echo "$level $kind $seed"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ > "$results"

echo "| Level | Land | Nobody builds | Greedy wins | Greedy 3 stars | Greedy stars (mean) | One kind alone (wins of $kind_seeds) |"
echo "|---|---|---|---|---|---|---|"
for level in "${levels[@]}"; do
  nobody=$(awk -v l="$level" '$1 == l && $2 == "nobody" { print $4 }' "$results" | sort | uniq -c |
           awk '{ printf "%s%s %d/3", sep, $2, $1; sep = ", " }')
  greedy=$(awk -v l="$level" -v s="$seeds" '$1 == l && $2 == "greedy" { w += ($4 == "won"); t += ($5 == 3); m += $5 }
           END { printf "%d/%d | %d/%d | %.1f", w, s, t, s, m / s }' "$results")
  alone=$(awk -v l="$level" -v k="$kinds" '$1 == l && $2 != "nobody" && $2 != "greedy" { w[$2] += ($4 == "won") }
          END { n = split(k, kind, " "); out = ""
                for (i = 1; i <= n; ++i) if (w[kind[i]] > 0) out = out (out == "" ? "" : ", ") kind[i] " " w[kind[i]]
                print out == "" ? "none wins" : out }' "$results")
  echo "| $level | $(land "$level") | $nobody | $greedy | $alone |"
done
