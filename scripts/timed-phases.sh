#!/usr/bin/env bash
# Runs the phases of a long run one after another and ends with the wall
# time of each, also when one fails (the run stops there). The processor
# time beside it (user and system, all cores) tells a slow phase from a
# busy machine.
# usage: timed-phases.sh <phase name> <command> [<phase name> <command>...]
# Each command is a line of shell.
set -uo pipefail
(( $# % 2 == 0 )) || { echo "usage: timed-phases.sh <phase name> <command>..." >&2; exit 2; }

names=()
walls=()
cpus=()
start_all=${EPOCHREALTIME/./}

# Microseconds as seconds with one decimal.
seconds() { printf '%d.%d' $(( $1 / 1000000 )) $(( $1 / 100000 % 10 )); }

# Processor time of the finished child processes so far, in microseconds,
# into $cpu_now (times must run in this shell, not in a subshell).
times_file=$(mktemp)
count_cpu() {
  local user system
  times > "$times_file"
  { read -r _; read -r user system; } < "$times_file"
  cpu_now=$(( $(to_us "$user") + $(to_us "$system") ))
}
to_us() { # "1m2.345s"
  local minutes=${1%%m*} rest=${1#*m}
  rest=${rest%s}
  local whole=${rest%.*} fraction=${rest#*.}000000
  echo $(( (10#$minutes * 60 + 10#$whole) * 1000000 + 10#${fraction:0:6} ))
}

report() {
  local status=$?
  echo
  echo "== Phase times (wall clock; processor time of all cores)"
  local i
  for i in "${!names[@]}"; do
    printf '%-22s %8s s  %8s s\n' "${names[$i]}" "${walls[$i]}" "${cpus[$i]}"
  done
  count_cpu
  printf '%-22s %8s s  %8s s\n' "total" "$(seconds $(( ${EPOCHREALTIME/./} - start_all )))" "$(seconds $cpu_now)"
  rm -f "$times_file"
  exit $status
}
trap report EXIT

while (( $# )); do
  name=$1 command=$2
  shift 2
  echo "== $name: $command"
  start=${EPOCHREALTIME/./}
  count_cpu
  cpu_before=$cpu_now
  bash -c "$command"
  status=$?
  count_cpu
  names+=("$name")
  walls+=("$(seconds $(( ${EPOCHREALTIME/./} - start )))")
  cpus+=("$(seconds $(( cpu_now - cpu_before )))")
  if (( status != 0 )); then
    names[-1]+=" (failed)"
    exit $status
  fi
done
