#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus. The targets
# share one time budget, so the step stays bounded however many there are:
# each gets FUZZ_TOTAL_SECONDS divided by the number of targets (at least
# FUZZ_MIN_SECONDS, at most FUZZ_MAX_SECONDS) and at most FUZZ_RUNS inputs.
# FUZZ_JOBS targets run at a time (each is one process on one core), which
# shortens the step without changing what each target gets.
# New inputs go to a scratch folder, never into the sources.
set -euo pipefail
build=${1:?usage: run-fuzz.sh <fuzz build dir>}
total=${FUZZ_TOTAL_SECONDS:-120}
min=${FUZZ_MIN_SECONDS:-2}
max=${FUZZ_MAX_SECONDS:-30}
runs=${FUZZ_RUNS:-5000}
parallel=${FUZZ_JOBS:-1}
list="$build/fuzz-targets.txt"
[[ -f "$list" ]] || { echo "no fuzz targets listed in $list"; exit 0; }
count=$(grep -c . "$list" || true)
(( count > 0 )) || { echo "no fuzz targets listed in $list"; exit 0; }
seconds=$(( total / count ))
(( seconds < min )) && seconds=$min
(( seconds > max )) && seconds=$max
(( parallel < 1 )) && parallel=1
echo "== $count fuzz targets, each at most $runs inputs or $seconds s, $parallel at a time"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One target's bounded run; a failure leaves a mark beside its log.
fuzz_one() {
  local target=$1 exe=$2 corpus=$3
  local seeds=()
  [[ -d "$corpus" ]] && seeds=("$corpus")
  mkdir -p "$scratch/$target"
  # An input that hangs is cut by -timeout and reported like a crash.
  ASAN_OPTIONS=detect_leaks=1 "$exe" -runs="$runs" -max_len=65536 -max_total_time="$seconds" -timeout=25 \
      -artifact_prefix="$scratch/$target-" "$scratch/$target" "${seeds[@]}" > "$scratch/$target.log" 2>&1 \
    || touch "$scratch/$target.failed"
}

status=0
targets=()
while IFS='|' read -r target corpus; do
  [[ -n "$target" ]] || continue
  exe=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
  [[ -n "$exe" ]] || { echo "missing fuzz executable $target"; status=1; continue; }
  while (( $(jobs -rp | wc -l) >= parallel )); do
    wait -n || true
  done
  echo "== $target"
  targets+=("$target")
  fuzz_one "$target" "$exe" "$corpus" &
done < "$list"
wait

for target in "${targets[@]}"; do
  if [[ -e "$scratch/$target.failed" ]]; then
    echo "== $target"
    tail -n 40 "$scratch/$target.log"
    echo "FUZZ FAILURE: $target"
    status=1
  fi
done
exit $status
