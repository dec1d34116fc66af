#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus. The targets
# share one time budget, so the step stays bounded however many there are:
# each gets FUZZ_TOTAL_SECONDS divided by the number of targets (at least
# FUZZ_MIN_SECONDS, at most FUZZ_MAX_SECONDS) and at most FUZZ_RUNS inputs.
# FUZZ_JOBS runs go at a time (each is one process on one core), which
# shortens the step without changing what each target gets.
# New inputs go to a scratch folder, never into the sources.
# With FUZZ_SEEDS_ONLY=1 each target instead runs every file of its seed
# corpus once, whole, and makes no new inputs: the regression run of
# `make test`, which keeps every seed working in seconds (the time-bounded
# search for new inputs is `make fuzz`). A large corpus is then replayed in
# runs of FUZZ_SEEDS_PER_RUN files, so that one target does not hold a core
# alone at the end.
set -euo pipefail
build=${1:?usage: run-fuzz.sh <fuzz build dir>}
total=${FUZZ_TOTAL_SECONDS:-120}
min=${FUZZ_MIN_SECONDS:-2}
max=${FUZZ_MAX_SECONDS:-30}
runs=${FUZZ_RUNS:-5000}
parallel=${FUZZ_JOBS:-1}
seeds_only=${FUZZ_SEEDS_ONLY:-0}
per_run=${FUZZ_SEEDS_PER_RUN:-25}
list="$build/fuzz-targets.txt"
[[ -f "$list" ]] || { echo "no fuzz targets listed in $list"; exit 0; }
count=$(grep -c . "$list" || true)
(( count > 0 )) || { echo "no fuzz targets listed in $list"; exit 0; }
seconds=$(( total / count ))
(( seconds < min )) && seconds=$min
(( seconds > max )) && seconds=$max
(( parallel < 1 )) && parallel=1
(( per_run < 1 )) && per_run=1
if (( seeds_only )); then
  echo "== $count fuzz targets, each over its seeds once, $parallel runs at a time"
else
  echo "== $count fuzz targets, each at most $runs inputs or $seconds s, $parallel at a time"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One bounded run, named <run> (its target, or target and part); a failure
# leaves a mark beside its log. An input that hangs is cut by -timeout and
# reported like a crash. Given files instead of folders, libFuzzer runs each
# of them once.
fuzz_one() {
  local run=$1 exe=$2
  shift 2
  ASAN_OPTIONS=detect_leaks=1 "$exe" -timeout=25 -artifact_prefix="$scratch/$run-" "$@" > "$scratch/$run.log" 2>&1 \
    || touch "$scratch/$run.failed"
}

# Starts a run once fewer than FUZZ_JOBS are going.
start_run() {
  while (( $(jobs -rp | wc -l) >= parallel )); do
    wait -n || true
  done
  echo "== $1"
  started+=("$1")
  fuzz_one "$@" &
}

status=0
started=()
while IFS='|' read -r target corpus; do
  [[ -n "$target" ]] || continue
  exe=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
  [[ -n "$exe" ]] || { echo "missing fuzz executable $target"; status=1; continue; }
  mkdir -p "$scratch/$target"
  seeds=()
  if (( seeds_only )); then
    [[ -d "$corpus" ]] && mapfile -t seeds < <(find "$corpus" -type f | sort)
    # The leak check runs once, at exit, instead of after every input that
    # left memory allocated, which ran that input a second time: a leak
    # still fails the run, and its report names where it was allocated.
    if (( ${#seeds[@]} == 0 )); then
      # The empty input, as a file: over an empty folder libFuzzer gives up
      # when the libraries carry no coverage hooks.
      : > "$scratch/$target/empty"
      start_run "$target" "$exe" -detect_leaks=0 "$scratch/$target/empty"
    elif (( ${#seeds[@]} <= per_run )); then
      start_run "$target" "$exe" -detect_leaks=0 "${seeds[@]}"
    else
      for (( first = 0; first < ${#seeds[@]}; first += per_run )); do
        start_run "$target.$(( first / per_run + 1 ))" "$exe" -detect_leaks=0 "${seeds[@]:first:per_run}"
      done
    fi
  else
    [[ -d "$corpus" ]] && seeds=("$corpus")
    start_run "$target" "$exe" -runs="$runs" -max_len=65536 -max_total_time="$seconds" "$scratch/$target" "${seeds[@]}"
  fi
done < "$list"
wait

for run in "${started[@]}"; do
  if [[ -e "$scratch/$run.failed" ]]; then
    echo "== $run"
    tail -n 40 "$scratch/$run.log"
    echo "FUZZ FAILURE: $run"
    status=1
  fi
done
exit $status
