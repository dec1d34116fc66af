#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus for a bounded
# number of inputs. New inputs go to a scratch folder, never into the sources.
set -euo pipefail
build=${1:?usage: run-fuzz.sh <fuzz build dir>}
runs=${FUZZ_RUNS:-5000}
list="$build/fuzz-targets.txt"
[[ -f "$list" ]] || { echo "no fuzz targets listed in $list"; exit 0; }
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
  echo "== $target ($runs runs)"
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -runs="$runs" -max_len=65536 -max_total_time=60 \
        -artifact_prefix="$scratch/$target-" "$scratch/$target" "${seeds[@]}" > "$scratch/$target.log" 2>&1; then
    tail -n 40 "$scratch/$target.log"
    echo "FUZZ FAILURE: $target"
    status=1
  fi
done < "$list"
exit $status
