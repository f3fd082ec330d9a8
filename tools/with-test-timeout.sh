#!/usr/bin/env bash
# Runs one shard of a test program, or one test script, with a timeout of its own, and once it
# runs out names the test that was running, which ctest's timeout cannot (it kills the shard, and
# a shard's brief output names no test that passes):
#   tools/with-test-timeout.sh <shard> <seconds> <command> [arguments...]
# The test programs write the name of each test as it starts to the file that
# ZEFRIN_TEST_RUNNING_FILE names, and empty it as the test ends; the scripts' test writes its
# rows' names there. The seconds fit an idle two-core machine several times over. A machine whose
# cores are busy with other work runs the shard that much slower: they are scaled by the load on
# each of the machine's cores as the shard starts (the whole machine's, whatever cores this run
# may use), or by ZEFRIN_TEST_TIMEOUT_SCALE, from 1 (from 0.1 for the variable) to most_scale, so
# that a hung shard fails within minutes, and a run with one within CI's time. ctest's own
# timeout, the last resort, allows that much and a minute more (tests/CMakeLists.txt reads
# most_scale here).
set -uo pipefail
source "$(dirname "$0")/test-processes.sh"
shard=$1
seconds=$2
shift 2

most_scale=2
scale=${ZEFRIN_TEST_TIMEOUT_SCALE-}
if [[ -n $scale ]]; then
    if ! awk -v scale="$scale" -v most="$most_scale" 'BEGIN { exit !(scale ~ /^[0-9]*[.]?[0-9]+$/ && scale >= 0.1 && scale <= most) }'; then
        echo "with-test-timeout.sh: ZEFRIN_TEST_TIMEOUT_SCALE is a number from 0.1 to $most_scale, not \"$scale\"." >&2
        exit 2
    fi
else
    read -r load _ </proc/loadavg
    scale=$(awk -v load="$load" -v cores="$(nproc --all)" -v most="$most_scale" \
        'BEGIN { scale = load / cores; print (scale < 1 ? 1 : (scale > most ? most : scale)) }')
fi
limit=$(awk -v seconds="$seconds" -v scale="$scale" 'BEGIN { printf "%d", seconds * scale + 0.5 }')

running=$(mktemp)
command=""
timer=""
finish() {
    trap '' INT TERM HUP
    [[ -z $timer ]] || kill "$timer" 2>/dev/null
    [[ -z $command ]] || end_started_group "$command" TERM
    rm -f "$running"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The timer starts first: once the command runs, it runs out.
sleep "$limit" </dev/null >/dev/null 2>&1 &
timer=$!
# In a process group of its own, which the timeout ends: a script's children too. It ends with
# this script, however this ends: ctest's own timeout kills it at once.
export ZEFRIN_TEST_RUNNING_FILE=$running
start_group "$@"
command=$group
wait -n -p ended "$command" "$timer"
status=$?
if [[ ${ended-} == "$command" ]]; then
    command=""
    exit "$status"
fi
timer=""
test=$(<"$running")
echo "$shard timed out after $limit s${test:+ in $test}." >&2
exit 1
