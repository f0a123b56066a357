#!/usr/bin/env bash
# The balance table of docs/balance.md: every level played headless over a few seeds, first with nobody building
# (each must be lost, and not by a timeout), then by the greedy bot when this build has one (`run --bot greedy`).
# Prints the table in Markdown; paste it into docs/balance.md. Plays whole levels: minutes, not seconds.
#   scripts/balance.sh [BUILD_DIR] [SEEDS] [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
seeds="${2:-5}"
data="${3:-data}"
vantor=("$build/vantor" --data "$data")

field() { sed -n "s/.*\"$1\":\"\{0,1\}\([^,\"}]*\).*/\1/p" <<< "$2"; }
land() {
  case "$1" in
    Level0[1-5]) echo Forest ;;
    Level0[6-9] | Level10) echo Mudflats ;;
    *) echo Mountains ;;
  esac
}

has_bot=0
if "${vantor[@]}" run --help 2>/dev/null | grep -q -- '--bot'; then has_bot=1; fi

echo "| Level | Land | Nobody builds | Greedy wins | Greedy 3 stars | Greedy stars (mean) | One kind alone |"
echo "|---|---|---|---|---|---|---|"
for n in $(seq 1 15); do
  level=$(printf "Level%02d" "$n")
  [ -f "$data/scenes/$level.json" ] || continue
  nobody=""
  for seed in 1 2 3; do
    summary=$("${vantor[@]}" run --level "$level" --seed "$seed" --json 2>/dev/null)
    nobody+="$(field outcome "$summary") "
  done
  nobody=$(tr ' ' '\n' <<< "$nobody" | sed '/^$/d' | sort | uniq -c | awk '{printf "%s%s %d/3", sep, $2, $1; sep=", "}')
  wins="-"; three="-"; mean="-"
  if [ "$has_bot" = 1 ]; then
    won=0; threes=0; total=0
    for seed in $(seq 1 "$seeds"); do
      summary=$("${vantor[@]}" run --level "$level" --seed "$seed" --bot greedy --json 2>/dev/null)
      stars=$(field stars "$summary")
      [ "$(field outcome "$summary")" = won ] && won=$((won + 1))
      [ "$stars" = 3 ] && threes=$((threes + 1))
      total=$((total + stars))
    done
    wins="$won/$seeds"; three="$threes/$seeds"
    mean=$(awk -v t="$total" -v s="$seeds" 'BEGIN { printf "%.1f", t / s }')
  fi
  # A bot that may build only one tower kind does not exist yet: the last column waits for it.
  echo "| $level | $(land "$level") | $nobody | $wins | $three | $mean | - |"
done
