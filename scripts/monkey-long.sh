#!/usr/bin/env bash
# The long monkey run: SEEDS seeds of EVENTS random events each, half from
# New Game and half from saves at five stages of the game, JOBS runs at a
# time. Prints one line per run and a summary.
#   scripts/monkey-long.sh [BUILD_DIR]   (EVENTS, SEEDS, JOBS from the environment)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$PWD/$build/fernhollow"
events="${EVENTS:-500000}"
seeds="${SEEDS:-20}"
jobs="${JOBS:-6}"
work="$(mktemp -d "${TMPDIR:-/tmp}/fernhollow-monkey-long.XXXXXX")"
echo "work directory: $work"

# The saves at five stages of the game (tests/monkey/stage1..5.json) were
# made by playing the walkthrough up to the end of a section and going to
# the background, a save point.
stages="$PWD/tests/monkey"

run() {
  local seed="$1" from=""
  # Odd seeds start from New Game; even ones from the stages in turn.
  if ((seed % 2 == 0)); then from="$stages/stage$(((seed / 2 - 1) % 5 + 1)).json"; fi
  local out="$work/seed$seed.txt"
  if "$game" --headless --monkey "$events" --seed "$seed" --data-dir "$work/run$seed" \
      ${from:+--from "$from"} >"$out" 2>&1; then :; fi
  echo "seed $seed${from:+ from $(basename "$from")}: $(head -n 2 "$out" | tr '\n' ' ')"
}
export -f run
export game events work stages
start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'run {}'
end=$(date +%s)
failures=$(grep -l "fernhollow: monkey:" "$work"/seed*.txt | wc -l || true)
total=$(cat "$work"/seed*.txt | sed -n 's/^monkey: seed [0-9]*, \([0-9]*\) events.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
union=$(cat "$work"/seed*.txt | sed -n 's/^flags set: [0-9]* of [0-9]*: //p' | tr ' ' '\n' | sort -u | grep -c . || true)
echo "total: $total events over $seeds seeds, $failures failures, $((end - start)) s wall, $union flags set in some run"
grep -h -A1 "fernhollow: monkey:" "$work"/seed*.txt || true
