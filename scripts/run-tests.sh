#!/usr/bin/env bash
# Runs every test of a test build with CTest. A failing test is run once
# more only when the leak checker itself crashed at process exit after the
# test had passed (a fault of the sanitizer runtime, seen now and then on
# GL driver threads, not of our code); each such rerun is named at the end.
# Any other failure fails the run at once: a race must not pass on a retry.
set -uo pipefail
build=${1:?usage: run-tests.sh <test build dir> [jobs]}
jobs=${2:-$(nproc)}
cd "$build" || exit 1

# The soak plays for an hour: CTest lists it as disabled unless its command
# line asks for it (`ctest -L soak`), so no label is named here.
# One test more than jobs: some tests wait for child programs or the clock,
# and on a busy two-core machine the tests kept the cores busy for as little
# as half of their wall time; a third test at a time took a quarter off.
ctest --output-on-failure -j "$(( jobs + 1 ))"
status=$?
(( status == 0 )) && exit 0

failed_list=Testing/Temporary/LastTestsFailed.log
log=Testing/Temporary/LastTest.log
[[ -f $failed_list && -f $log ]] || exit $status

# The output CTest kept of one test, between its start and end lines.
output_of() {
  awk -v start="\"$1\" start time:" -v end="\"$1\" end time:" '
    index($0, start) == 1 { inside = 1; next }
    index($0, end) == 1 { inside = 0 }
    inside' "$log"
}

# The test passed, and the leak checker then failed on its own.
runtime_crash_at_exit() {
  grep -q 'LeakSanitizer has encountered a fatal error' <<<"$1" &&
    grep -q '^\[  PASSED  \] 1 test' <<<"$1" &&
    ! grep -q '^\[  FAILED  \]' <<<"$1"
}

numbers=()
names=()
while IFS=: read -r number name; do
  [[ -n $name ]] || continue
  runtime_crash_at_exit "$(output_of "$name")" || exit $status
  numbers+=("$number")
  names+=("$name")
done < "$failed_list"
(( ${#numbers[@]} > 0 )) || exit $status

echo
for name in "${names[@]}"; do
  echo "RERUN: $name (passed, then the leak checker crashed at exit)"
done
list=$(IFS=,; echo "${numbers[*]}")
ctest --output-on-failure -I "0,0,0,$list"
