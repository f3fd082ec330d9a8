#!/usr/bin/env bash
# Runs a test program that leaves processes and a home folder behind under each test script, in
# each way the scripts contain processes and as each kind of user, ends the run each way a run
# ends, also as a stage of the test command and under a CI runner's step, and checks that nothing
# outlives it, the leftovers are named, the program ran as the user who ran it, and no process
# outside the run was touched; and that a shard that times out is named by the test it hung in,
# after its seconds scaled by the machine's load:
#   tests/tools/test-scripts-test.sh <run-as-child-subreaper> <engine_tests>
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# Users: this test's, and, when it runs as root, an ordinary user who has no account here.
users=("$(id -u)")
if ((EUID == 0)); then
    for ((ordinary = 61000; ordinary < 62000; ordinary++)); do
        getent passwd "$ordinary" >/dev/null || break
    done
    users+=("$ordinary")
fi
# In a folder that every user reaches: a test run's own temporary folder is root's alone.
scratch=$(mktemp -d -t zefrin-test-scripts.XXXXXXXX)
chmod 755 "$scratch"
if ((${#users[@]} > 1)) && ! setpriv --reuid="$ordinary" --regid="$ordinary" --clear-groups test -x "$scratch"; then
    rm -rf "$scratch"
    scratch=$(mktemp -d -p /tmp zefrin-test-scripts.XXXXXXXX)
    chmod 755 "$scratch"
fi
outside=""
cleanup() {
    [[ -z $outside ]] || kill -KILL "$outside" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch" || exit 1
# The run that started this test chose its containment; each row here chooses its own.
unset ZEFRIN_TEST_CONTAINMENT ZEFRIN_TEST_CONTAINMENT_SAID ZEFRIN_TEST_SHARD
# Copies, which another user can read wherever the project lives.
mkdir tools failing .ci
cp "$root/tools/test-processes.sh" "$root/tools/with-test-display.sh" "$root/tools/test-command-stages.sh" \
    "$root/tools/with-test-timeout.sh" "$root/tools/group-leader.sh" tools/
cp "$root/.ci/run" .ci/
cp "$1" tools/run-as-child-subreaper
export ZEFRIN_TEST_SUBREAPER=$scratch/tools/run-as-child-subreaper
# An unshare that fails as it does where namespaces are closed.
cat >failing/unshare <<'UNSHARE'
#!/bin/sh
echo "unshare: unshare failed: Operation not permitted" >&2
exit 1
UNSHARE
chmod 755 failing/unshare
# A process that this test started outside every run; none of them may end it. Every process
# here that stands for one that runs for ever does so until it is ended, whatever the load.
sleep infinity 8<&- 9>&- &
outside=$!
disown "$outside"
# With job control on, a command started in the background takes INT, as one in a terminal does.
set -m
# Every run here starts with every signal at its default, whatever this test was started with: a
# script's background command starts with INT and QUIT ignored, nohup ignores HUP, and a shell
# can neither trap nor restore a signal that was ignored when it started.
signals_at_default=(env --default-signal)

# The program: makes its home folder, with a folder in it that it may not enter or change (as the
# folder-permissions test leaves it while it runs); unless clean or a build, starts a child, one
# with an empty environment and one in a session of its own, and for a mode ending in
# "-unkillable" one that runs as another user, which the run cannot end; for "display", starts a
# program on a virtual display of its own and leaves it running when it is ended, as ctest leaves
# its tests, and says which socket the display made; says it is ready, with its user, its process
# namespace, the process it cannot end (- for none) and its children, on the descriptor the test
# reads, then ends as told; a build waits on a child in its process group, as a build tool on a
# compiler. Every process it starts, but the other user's, holds that descriptor: the test reads
# its end once no process holds it.
cat >program.sh <<'PROGRAM'
ulimit -c 0
if [[ $1 != build ]]; then
    mkdir -p "$TMPDIR/zefrin-test-home-planted/locked/inside"
    chmod 300 "$TMPDIR/zefrin-test-home-planted/locked"
fi
children=""
if [[ $1 != clean && $1 != build ]]; then
    sleep infinity &
    children+=" $!"
    env -i sleep infinity &
    children+=" $!"
    setsid sleep infinity &
    children+=" $!"
fi
unkillable=-
if [[ $1 == *-unkillable ]]; then
    "${0%/*}/as-another-user" --reuid="$2" sleep infinity 9>&- &
    unkillable=$!
fi
if [[ $1 == display ]]; then
    exec 7<>"${0%/*}/display"
    {
        bash "${0%/*}/tools/with-test-display.sh" sh -c 'echo "${DISPLAY#:}" >&7; exec sleep infinity'
        echo failed >&7
    } 2>"${0%/*}/display-err" &
    read -r -u 7 number
    # The socket by its file's number and change time, which no later socket of that name shares.
    stat -c '%n %i %z' "/tmp/.X11-unix/X$number" >"${0%/*}/display-socket" 2>&1
fi
echo "ready $(id -u) $(readlink /proc/self/ns/pid) $unkillable$children" >&9
case ${1%-unkillable} in
clean) exit 3 ;;
exit) exit 0 ;;
abort) kill -ABRT $$ ;;
wait | display) exec sleep infinity ;;
build) sleep infinity ;;
esac
PROGRAM

# Runs its arguments as PID 1 of a process namespace with a process beside them, as in a
# container, and says that process's number.
cat >beside.sh <<'BESIDE'
sleep infinity 9>&- &
echo "$!" >"$scratch/beside"
exec "$@"
BESIDE

# The test command, as tools/run-tests.sh runs its stages: one stage, named by the first argument
# (empty for a test run, which says itself how it ended), then nothing more. In its place, where
# .ci/run runs it.
cat >tools/run-tests.sh <<'COMMAND'
set -euo pipefail
source "${0%/*}/test-command-stages.sh"
run_stage "$@"
echo "the test command went on after its stage" >&2
COMMAND

# A CI runner's step: a script file that bash -e runs, which runs .ci/run.
cat >step.sh <<'STEP'
"${0%/*}/.ci/run" "$@"
echo "the step went on after the test command" >&2
STEP

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}


# Runs the program under the wrapper and ends the wrapper with the signal (- for none), sent to
# the wrapper alone (SIGNAL@run) or to its process group (SIGNAL@group), as Ctrl-C or a closed
# terminal sends it, or to a shell that runs the wrapper and ends at once, waiting for nothing
# (SIGNAL@shell). Expected status: a number, or "failure" for any but 0. Expected user: the id
# the program runs as. Expected namespace: "own" for one of its own, "this" for this test's with
# a child subreaper, "none" for this test's with no containment.
run_case() {
    local name=$1 mode=$2 signal=$3 expected=$4 user=$5 namespace=$6 status pid
    shift 6
    [[ -z ${ZEFRIN_TEST_RUNNING_FILE-} ]] || echo "$name" >"$ZEFRIN_TEST_RUNNING_FILE"
    rm -rf tmp held err beside display display-err display-socket
    mkdir tmp
    mkfifo held display
    : >display-err
    : >display-socket
    chown "$user" tmp display display-err display-socket
    TMPDIR=$scratch/tmp "${signals_at_default[@]}" "$@" bash "$scratch/program.sh" "$mode" "${other_user-}" 9>held 2>err &
    local run=$!
    exec 8<held
    local said="" uid="" program_namespace="" unkillable="" children=""
    if ! read -r -u 8 said uid program_namespace unkillable children; then
        fail "$name: the program did not start: $(head -c 300 err)"
    fi
    case $signal in
    -) ;;
    *@group) kill "-${signal%@*}" -- "-$run" ;;
    *) kill "-${signal%@*}" "$run" ;;
    esac
    # What was killed, or a shell that waits for nothing, ends at once, and the ending of what it
    # ran goes on without it.
    local at_once=""
    [[ $signal != KILL@* && $signal != *@shell ]] || at_once=1
    wait "$run"
    status=$?
    if [[ $unkillable != - && -n $unkillable ]]; then
        grep -q "left a process running that could not be ended: $unkillable " err ||
            fail "$name: the process it could not end, $unkillable, not named"
        kill -KILL "$unkillable" 2>/dev/null
    fi

    # End of file once the last process that holds the descriptor has ended: at once when the
    # run has ended, unless it ended at once.
    if [[ -n $at_once ]] || read -r -t 0 -u 8; then
        read -r -u 8 _
        exec 8<&-
    else
        exec 8<&-
        fail "$name: processes still running"
        for pid in $(find /proc/[0-9]*/fd -lname "$scratch/held" 2>/dev/null | cut -d/ -f3 | sort -u); do
            kill -KILL "$pid" 2>/dev/null
        done
    fi
    [[ $said == ready ]] || return

    if [[ $expected == failure ]]; then
        ((status != 0)) || fail "$name: succeeded"
    elif ((status != expected)); then
        fail "$name: status $status, not $expected"
    fi
    [[ $uid == "$user" ]] || fail "$name: the program ran as user $uid, not $user"
    if [[ $namespace == own && $program_namespace == "$(readlink /proc/self/ns/pid)" ]]; then
        fail "$name: the program ran in this test's process namespace"
    elif [[ $namespace != own && $program_namespace != "$(readlink /proc/self/ns/pid)" ]]; then
        fail "$name: the program ran in a process namespace of its own"
    fi
    # A run ended by a signal says once that it was interrupted (INT) or stopped (TERM, HUP), and
    # names nothing that the signal ended. One that ended at once can say nothing: what it ran,
    # which its end stops, may say so.
    local ended_lines how=stopped
    ended_lines=$(grep -cE "was (interrupted|stopped)( while .*)?\.$" err)
    [[ $signal != INT@* ]] || how=interrupted
    if [[ -n $at_once ]]; then
        if ((ended_lines > 1)) || grep -q "was interrupted" err; then
            fail "$name: did not say at most once that the run was stopped: $(grep -E "was (interrupted|stopped)" err)"
        fi
        grep -q "left a process running: " err && fail "$name: named a process that its ending ended"
    elif [[ $signal != - ]]; then
        if ((ended_lines != 1)) || ! grep -qE "was $how( while .*)?\.$" err; then
            fail "$name: did not say once that the run was $how: $(grep -E "was (interrupted|stopped)" err)"
        fi
        grep -q "left a process running: " err && fail "$name: named a process that the signal ended"
    else
        ((ended_lines == 0)) || fail "$name: said that the run was ended by a signal"
        for pid in $children; do
            grep -q "left a process running: $pid " err || fail "$name: its child $pid not named"
        done
        if [[ -z $children ]] && grep -q "left a process running" err; then
            fail "$name: named a process"
        fi
    fi
    if grep -q "/proc/" err; then
        fail "$name: said something of /proc: $(grep "/proc/" err | head -c 300)"
    fi
    if [[ -f beside ]] && grep -q "left a process running: $(<beside) " err; then
        fail "$name: ended a process beside the run"
    fi
    if [[ -n $(ls -A tmp) ]]; then
        fail "$name: left $(ls -A tmp) in the temporary folder"
    fi
    if [[ $mode == display ]]; then
        local socket=""
        read -r socket _ <display-socket
        if [[ $socket != /tmp/.X11-unix/X* ]]; then
            fail "$name: the display did not start: $(head -c 300 display-socket display-err)"
        elif [[ $(stat -c '%n %i %z' "$socket" 2>/dev/null) == "$(<display-socket)" ]]; then
            fail "$name: its display left its socket $socket"
        fi
    fi
    local message="Test processes are contained by a child subreaper"
    if [[ $namespace == this ]] && (($(grep -c "$message" err) != 1)); then
        fail "$name: did not say once that a child subreaper contains the processes"
    elif [[ $namespace != this ]] && grep -q "$message" err; then
        fail "$name: said that a child subreaper contains the processes"
    fi
}

# Whether the test scripts can make a process namespace for the user; says why not otherwise.
namespace_possible() {
    local containment
    local as_user=()
    [[ $1 == "$(id -u)" ]] || as_user=(setpriv --reuid="$1" --regid="$1" --clear-groups)
    containment=$("${as_user[@]}" bash -c 'source tools/test-processes.sh; choose_containment; echo "$ZEFRIN_TEST_CONTAINMENT"' 2>&1)
    [[ $containment == namespace ]] && return
    echo "Rows in a process namespace as user $1 skipped: ${containment%$'\n'subreaper}" >&2
    return 1
}

# Each containment, with what sets it up and the namespace the program should see.
containments=(
    "namespace:own:env ZEFRIN_TEST_CONTAINMENT=namespace"
    "subreaper asked for:this:env ZEFRIN_TEST_CONTAINMENT=subreaper"
    "subreaper without unshare:this:env PATH=$scratch/failing:$PATH"
)
wrappers=(
    "with-test-display.sh:bash $scratch/tools/with-test-display.sh"
    "test-processes.sh:bash $scratch/tools/test-processes.sh program"
)
cases=(
    # mode    signal      status
    "clean    -           3"
    "exit     -           1"
    "abort    -           failure"
    "wait     INT@group   130"
    "wait     TERM@run    143"
    "wait     HUP@group   129"
    "wait     KILL@run    137"
    "display  TERM@run    143"
    "display  INT@group   130"
)
for user in "${users[@]}"; do
    as_user=()
    [[ $user == "$(id -u)" ]] || as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups)
    for containment in "${containments[@]}"; do
        IFS=: read -r how namespace setting <<<"$containment"
        [[ $how != namespace ]] || namespace_possible "$user" || continue
        read -r -a setting <<<"$setting"
        for wrapper in "${wrappers[@]}"; do
            read -r -a command <<<"${wrapper#*:}"
            for c in "${cases[@]}"; do
                read -r mode signal expected <<<"$c"
                run_case "user $user, $how, ${wrapper%%:*} $mode $signal" "$mode" "$signal" "$expected" \
                    "$user" "$namespace" "${as_user[@]}" "${setting[@]}" "${command[@]}"
            done
        done
    done
done

# Run as PID 1 of a process namespace, as in a container, beside another process there.
if namespace_possible "$(id -u)"; then
    container=(unshare --pid --fork --mount-proc --propagation unchanged)
    ((EUID == 0)) || container+=(--map-current-user)
    for wrapper in "${wrappers[@]}"; do
        read -r -a command <<<"${wrapper#*:}"
        run_case "as PID 1 beside another process, ${wrapper%%:*}" exit - 1 "$(id -u)" own \
            "${container[@]}" env "scratch=$scratch" bash "$scratch/beside.sh" "${command[@]}"
    done
fi

# A process that the run cannot end, as its ordinary user, for it runs as another: a copy of
# setpriv that runs as that user makes it. It is given up on and named, interrupted or not; the
# rest ends as ever. Where the ordinary user has a namespace of its own, that user's files are
# not another user's there: only the child subreaper has this case.
if ((${#users[@]} > 1)); then
    for ((other_user = ordinary + 1; other_user < 62001; other_user++)); do
        getent passwd "$other_user" >/dev/null || break
    done
    cp "$(command -v setpriv)" as-another-user
    chown "$other_user" as-another-user
    chmod 4755 as-another-user
    as_ordinary=(setpriv --reuid="$ordinary" --regid="$ordinary" --clear-groups)
    if ! "${as_ordinary[@]}" ./as-another-user --reuid="$other_user" true 2>/dev/null; then
        echo "Rows with a process the run cannot end skipped: $scratch does not run programs as their owner (nosuid)." >&2
        wrappers=()
    fi
    for wrapper in "${wrappers[@]}"; do
        read -r -a command <<<"${wrapper#*:}"
        run_case "user $ordinary, subreaper, ${wrapper%%:*} with a process it cannot end" exit-unkillable - failure \
            "$ordinary" this "${as_ordinary[@]}" env ZEFRIN_TEST_CONTAINMENT=subreaper "${command[@]}"
        run_case "user $ordinary, subreaper, ${wrapper%%:*} interrupted with a process it cannot end" wait-unkillable \
            INT@group 130 "$ordinary" this "${as_ordinary[@]}" env ZEFRIN_TEST_CONTAINMENT=subreaper "${command[@]}"
    done
    unset other_user
fi

# A signal to the test command alone (a CI runner's cancel, or any TERM) or to its process group
# (Ctrl-C, a closed terminal, a runner that ends the whole group) ends its stage, a build or a
# test run, in either containment, as it ends a test run; so does the command's end by KILL.
stage_signals=(INT@group TERM@run TERM@group HUP@run HUP@group KILL@run)
for signal in "${stage_signals[@]}"; do
    expected=$((128 + $(kill -l "${signal%@*}")))
    run_case "the test command building, $signal" build "$signal" "$expected" "$(id -u)" none \
        bash "$scratch/tools/run-tests.sh" building
    if namespace_possible "$(id -u)"; then
        run_case "the test command in a test run, namespace, $signal" wait "$signal" "$expected" "$(id -u)" own \
            env ZEFRIN_TEST_CONTAINMENT=namespace bash "$scratch/tools/run-tests.sh" "" bash "$scratch/tools/test-processes.sh" program
    fi
    run_case "the test command in a test run, subreaper, $signal" wait "$signal" "$expected" "$(id -u)" this \
        env ZEFRIN_TEST_CONTAINMENT=subreaper bash "$scratch/tools/run-tests.sh" "" bash "$scratch/tools/test-processes.sh" program
done

# A CI runner that ends only the shell of its step, which goes at once, ends the test command that
# .ci/run started, and the command its stage.
for signal in TERM@shell KILL@shell; do
    run_case "a CI step building, $signal" build "$signal" "$((128 + $(kill -l "${signal%@*}")))" "$(id -u)" none \
        bash -e "$scratch/step.sh" building
done

# A shard that hangs is named by the test it hangs in when its timeout runs out. The timeout runs
# out here once the test has said that it started: this test ends the timer, as the time would.
# The test waits on its standard input, which this test holds open until the end. Runs the test
# as a shard with the seconds given under the command given, and checks the seconds it was given:
#   time_out <name> <seconds> <expected seconds> <command> [arguments...]
time_out() {
    local name=$1 seconds=$2 expected=$3 shard status line pid timer
    shift 3
    [[ -z ${ZEFRIN_TEST_RUNNING_FILE-} ]] || echo "$name" >"$ZEFRIN_TEST_RUNNING_FILE"
    rm -f input output err
    mkfifo input output
    exec 6<>input
    "${signals_at_default[@]}" "$@" bash "$scratch/tools/with-test-timeout.sh" "engine_tests shard hanging" "$seconds" "$engine_tests" \
        --gtest_filter='HangingShardTest.*' --gtest_also_run_disabled_tests --gtest_brief=1 <input >output 2>err &
    shard=$!
    exec 7<output
    while read -r -u 7 line && [[ $line != started ]]; do :; done
    if [[ $line != started ]]; then
        fail "$name: the test did not start: $(head -c 300 err)"
    else
        # The timer is the shard's child that runs sleep, once the shell forked to start it has.
        timer=""
        while [[ -z $timer ]] && kill -0 "$shard" 2>/dev/null; do
            for pid in $(<"/proc/$shard/task/$shard/children"); do
                [[ $(<"/proc/$pid/comm") != sleep ]] || timer=$pid
            done 2>/dev/null
            [[ -n $timer ]] || sleep 0.05
        done
        [[ -z $timer ]] || kill "$timer"
    fi
    wait "$shard"
    status=$?
    exec 6>&- 7<&-
    ((status == 1)) || fail "$name: status $status, not 1"
    grep -qE "^engine_tests shard hanging timed out after $expected s in HangingShardTest\.DISABLED_WaitsUntilEnded\.$" err ||
        fail "$name: did not time out after $expected s in the test: $(head -c 300 err)"
}
engine_tests=$2
time_out "a shard that times out, scaled as asked" 86400 86400 env ZEFRIN_TEST_TIMEOUT_SCALE=1

# The timeout is scaled by the load on each of the machine's cores, whatever cores the run may
# use, from once to twice. The machine here has eight cores, of which the run may use two (nproc
# says so), and the load of the row: a file of this test's mounted over /proc/loadavg, in a mount
# namespace of its own where no mount reaches another.
mkdir machine
cat >machine/nproc <<'NPROC'
#!/bin/sh
if [ "${1-}" = --all ]; then echo 8; else echo 2; fi
NPROC
chmod 755 machine/nproc
on_machine=(unshare --mount --propagation unchanged)
((EUID == 0)) || on_machine=(unshare --user --map-root-user --mount --propagation unchanged)
on_machine+=(env "PATH=$scratch/machine:$PATH" sh -c
    'mount --make-private /proc && mount --bind "$0" /proc/loadavg && exec "$@"' "$scratch/machine/loadavg")
loads=(
    # load  seconds  expected
    "12     100      150"
    "0.5    100      100"
    "80     100      200"
)
echo "0 0 0 1/1 1" >machine/loadavg
if ! error=$("${on_machine[@]}" true 2>&1); then
    echo "Rows with a load of their own skipped: a mount namespace cannot be made here (${error//$'\n'/ })" >&2
    loads=()
fi
for row in "${loads[@]}"; do
    read -r load seconds expected <<<"$row"
    echo "$load 0.00 0.00 1/100 100" >machine/loadavg
    time_out "a shard that times out, load $load" "$seconds" "$expected" "${on_machine[@]}"
done
# Asked for, the scale is no more than that either.
ZEFRIN_TEST_TIMEOUT_SCALE=3 bash tools/with-test-timeout.sh "engine_tests shard" 1 true 2>err
status=$?
((status == 2)) || fail "a timeout scaled three times: status $status, not 2"

kill -0 "$outside" 2>/dev/null || fail "a process outside every run was ended"
((failures == 0)) || exit 1
echo "every run ended everything it started, and nothing else"
