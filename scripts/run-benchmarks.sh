#!/usr/bin/env bash
# Runs every benchmark executable of a benchmark build, headless, from the
# game folder (some read the sample data), then repeats the comparisons:
# each line that states a goal, with its ratio and whether this run met it.
set -euo pipefail
build=${1:?usage: run-benchmarks.sh <bench build dir>}
build=$(cd "$build" && pwd)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for exe in "$build"/bench/bench_*; do
  [[ -f "$exe" && -x "$exe" ]] || continue
  echo "== $(basename "$exe")" | tee -a "$out"
  (cd "$build/game" && "$exe") | tee -a "$out"
done
echo
echo "== Ratios against their baselines (ours / baseline; goal: at most)"
grep -E '^== |goal' "$out" | grep -B1 'goal' | grep -v '^--$' || echo "(no comparisons ran)"
