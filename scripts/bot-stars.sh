#!/usr/bin/env bash
# The greedy player on a level over ten seeds: the stars of each run, and how many earned three. Fails when fewer
# than the goal (8 of 10 by default) did. Outside CI: it plays whole levels.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
level="${2:-Level01}"
goal="${3:-8}"
three=0
for seed in 1 2 3 4 5 6 7 8 9 10; do
  summary=$("$build/vantor" run --level "$level" --seed "$seed" --bot greedy --json)
  stars=$(sed -n 's/.*"stars":\([0-9]*\).*/\1/p' <<< "$summary")
  life=$(sed -n 's/.*"lifeLeft":\([0-9]*\).*/\1/p' <<< "$summary")
  echo "bot-stars: $level seed $seed: $stars stars, $life life left"
  [ "$stars" = 3 ] && three=$((three + 1))
done
echo "bot-stars: three stars on $three of 10 seeds (goal $goal)"
[ "$three" -ge "$goal" ]
