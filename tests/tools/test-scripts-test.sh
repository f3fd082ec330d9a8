#!/usr/bin/env bash
# Runs a test program that leaves processes and a home folder behind under each test script,
# ends the run each way a run ends, and checks that nothing outlives it and the leftovers are
# named:
#   tests/tools/test-scripts-test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
# With job control on, a command started in the background takes INT, as one in a terminal does.
set -m

# The program: makes its home folder; unless clean, starts a child, one with an empty
# environment and one in a session of its own; says it is ready, then ends as told. Every
# process it starts holds the descriptor the test reads until no process holds it.
cat >program.sh <<'PROGRAM'
ulimit -c 0
mkdir "$TMPDIR/zefrin-test-home-planted"
if [[ $2 != clean ]]; then
    sleep 1001 &
    env -i sleep 1002 &
    setsid sleep 1003 &
fi
echo ready >"$1"
case $2 in
clean) exit 3 ;;
exit) exit 0 ;;
abort) kill -ABRT $$ ;;
wait) exec sleep 1004 ;;
esac
PROGRAM

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Runs the program under the wrapper and ends the wrapper with the signal (- for none).
# Expected status: a number, or "failure" for any but 0.
run_case() {
    local name=$1 mode=$2 signal=$3 expected=$4 status pid
    shift 4
    rm -rf tmp ready held err
    mkdir tmp
    mkfifo ready held
    TMPDIR=$scratch/tmp "$@" bash "$scratch/program.sh" "$scratch/ready" "$mode" 9>held 2>err &
    local run=$!
    exec 8<held
    if ! read -r -t 120 _ <>ready; then
        fail "$name: the program did not start"
    fi
    [[ $signal == - ]] || kill "-$signal" "$run"
    wait "$run"
    status=$?

    # End of file once the last process that holds the descriptor has ended.
    read -r -t 120 -u 8 _
    local ended=$?
    exec 8<&-
    if ((ended > 128)); then
        fail "$name: processes still running"
        for pid in $(find /proc/[0-9]*/fd -lname "$scratch/held" 2>/dev/null | cut -d/ -f3 | sort -u); do
            kill -KILL "$pid" 2>/dev/null
        done
    fi

    if [[ $expected == failure ]]; then
        ((status != 0)) || fail "$name: succeeded"
    elif ((status != expected)); then
        fail "$name: status $status, not $expected"
    fi
    if [[ $mode != clean ]]; then
        for leftover in "sleep 1001" "sleep 1002" "sleep 1003"; do
            grep -q "left a process running: [0-9]* $leftover" err || fail "$name: $leftover not named"
        done
    elif grep -q "left a process running" err; then
        fail "$name: named a process"
    fi
    if [[ -n $(ls -A tmp) ]]; then
        fail "$name: left $(ls -A tmp) in the temporary folder"
    fi
}

wrappers=(
    "with-test-display.sh:bash $root/tools/with-test-display.sh"
    "test-processes.sh:bash $root/tools/test-processes.sh program"
)
cases=(
    # mode  signal  status
    "clean  -       3"
    "exit   -       1"
    "abort  -       failure"
    "wait   INT     failure"
    "wait   TERM    failure"
    "wait   KILL    137"
)
for wrapper in "${wrappers[@]}"; do
    read -r -a command <<<"${wrapper#*:}"
    for c in "${cases[@]}"; do
        read -r mode signal expected <<<"$c"
        run_case "${wrapper%%:*} $mode $signal" "$mode" "$signal" "$expected" "${command[@]}"
    done
done

((failures == 0)) || exit 1
echo "every run ended everything it started"
