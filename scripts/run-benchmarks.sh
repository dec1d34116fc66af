#!/usr/bin/env bash
# Runs every benchmark executable of a benchmark build, headless.
set -euo pipefail
build=${1:?usage: run-benchmarks.sh <bench build dir>}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for exe in "$build"/bench/bench_*; do
  [[ -x "$exe" ]] || continue
  echo "== $(basename "$exe")"
  (cd "$build/game" && "$exe")
done
