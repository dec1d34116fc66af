#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus. The targets
# share one time budget, so the step stays bounded however many there are:
# each gets FUZZ_TOTAL_SECONDS divided by the number of targets (at least
# FUZZ_MIN_SECONDS, at most FUZZ_MAX_SECONDS) and at most FUZZ_RUNS inputs.
# New inputs go to a scratch folder, never into the sources.
set -euo pipefail
build=${1:?usage: run-fuzz.sh <fuzz build dir>}
total=${FUZZ_TOTAL_SECONDS:-120}
min=${FUZZ_MIN_SECONDS:-2}
max=${FUZZ_MAX_SECONDS:-30}
runs=${FUZZ_RUNS:-5000}
list="$build/fuzz-targets.txt"
[[ -f "$list" ]] || { echo "no fuzz targets listed in $list"; exit 0; }
count=$(grep -c . "$list" || true)
(( count > 0 )) || { echo "no fuzz targets listed in $list"; exit 0; }
seconds=$(( total / count ))
(( seconds < min )) && seconds=$min
(( seconds > max )) && seconds=$max
echo "== $count fuzz targets, each at most $runs inputs or $seconds s"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
while IFS='|' read -r target corpus; do
  [[ -n "$target" ]] || continue
  exe=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
  [[ -n "$exe" ]] || { echo "missing fuzz executable $target"; status=1; continue; }
  mkdir -p "$scratch/$target"
  seeds=()
  [[ -d "$corpus" ]] && seeds=("$corpus")
  echo "== $target"
  # An input that hangs is cut by -timeout and reported like a crash.
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -runs="$runs" -max_len=65536 -max_total_time="$seconds" -timeout=25 \
        -artifact_prefix="$scratch/$target-" "$scratch/$target" "${seeds[@]}" > "$scratch/$target.log" 2>&1; then
    tail -n 40 "$scratch/$target.log"
    echo "FUZZ FAILURE: $target"
    status=1
  fi
done < "$list"
exit $status
