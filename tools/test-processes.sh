#!/usr/bin/env bash
# Runs one command so that every process it starts ends with it, and fails when the command
# leaves a process running:
#   tools/test-processes.sh <who> <command> [arguments...]
# The command is the child of this script, which contains what it starts in one of two ways,
# chosen once per run (ZEFRIN_TEST_CONTAINMENT=namespace or =subreaper chooses it):
# - namespace, wherever the system lets one be made: this script is the first process of a
#   process namespace of its own, and once it ends, however it ends, the kernel ends every
#   process left in the namespace. An ordinary user's namespace maps the user's own ids, so the
#   command has that user's permissions, never root's.
# - subreaper, where no namespace can be made (a chroot or container without the privilege, user
#   namespaces closed): this script is a child subreaper, so every process the command starts
#   stays its descendant, also one in another session or with another environment. Killed at
#   once (KILL), it leaves them running.
# When the command ends, each descendant of this script still running is named on the error
# stream, as left running by who, and ended; no other process is touched. INT (Ctrl-C in a
# terminal), TERM (a CI runner's cancel) and HUP (a closed terminal) end the command and the rest
# in the same way, but name only what stays running, say once that who was interrupted (INT) or
# stopped (TERM, HUP), and exit with 130, 143 or 129. Any end of this script's caller, killed at
# once or not, ends them too, as TERM does. A process that the run may not signal (another
# user's) is named at once as one that could not be ended, and fails the run; so is one that
# does not go within a minute of being killed (stuck in the kernel). The command's temporary
# files go to a folder of its own (TMPDIR), removed at the end, whatever ends the run.
# Sourced, it gives the test scripts its functions.

test_processes_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Makes a process namespace and runs its arguments as its first process, with /proc of its own
# and the caller's own ids. The propagation of the caller's mounts stays as it is: changing it
# fails where the root is not a mount point (a chroot); unshare makes the new /proc private
# before it mounts it, so no mount reaches the caller's namespace.
namespace_command=(unshare --pid --fork --mount-proc --propagation unchanged --kill-child=TERM)
((EUID == 0)) || namespace_command+=(--map-current-user)

# Chooses how this run contains its processes, unless the run that started this one did, and
# says it once when it is not the namespace, and why. Processes started by this script inherit
# the choice.
choose_containment() {
    local reason="ZEFRIN_TEST_CONTAINMENT asks for it" error
    case ${ZEFRIN_TEST_CONTAINMENT-} in
    namespace | subreaper) ;;
    "")
        ZEFRIN_TEST_CONTAINMENT=namespace
        if ! error=$("${namespace_command[@]}" true 2>&1 </dev/null); then
            ZEFRIN_TEST_CONTAINMENT=subreaper
            reason="a process namespace cannot be made here (${error//$'\n'/ })"
        fi
        ;;
    *)
        echo "test-processes.sh: ZEFRIN_TEST_CONTAINMENT is namespace, subreaper or empty, not \"$ZEFRIN_TEST_CONTAINMENT\"." >&2
        exit 2
        ;;
    esac
    export ZEFRIN_TEST_CONTAINMENT
    if [[ $ZEFRIN_TEST_CONTAINMENT == subreaper && -z ${ZEFRIN_TEST_CONTAINMENT_SAID-} ]]; then
        echo "Test processes are contained by a child subreaper: $reason." >&2
        export ZEFRIN_TEST_CONTAINMENT_SAID=1
    fi
}

# The program that makes a process a child subreaper, in the build folder given.
subreaper_in() {
    echo "$1/tools/child-subreaper/run-as-child-subreaper"
}

# The program that makes this script a child subreaper: ZEFRIN_TEST_SUBREAPER, or the one in the
# build folder that the set-up's commands use.
subreaper_program() {
    local program=${ZEFRIN_TEST_SUBREAPER:-$(subreaper_in "$test_processes_tools/../build")}
    if [[ ! -x $program ]]; then
        echo "test-processes.sh: $program is missing: build the project first (tools/build.sh build), or set ZEFRIN_TEST_SUBREAPER to the built run-as-child-subreaper." >&2
        exit 1
    fi
    echo "$program"
}

# Runs the calling script again (contain_processes "$0" "$@") as the shard's first process, in a
# session of its own, unless it is that already, and ends with it. TERM and HUP here are passed
# on to the shard, and INT as USR1: the shard started ignoring INT, as a background command does.
# This shell's end however it ends sends the shard TERM. A shard ended by a signal is said to be,
# once, here.
contain_processes() {
    if [[ -n ${ZEFRIN_TEST_SHARD_STARTING-} ]]; then
        unset ZEFRIN_TEST_SHARD_STARTING
        return
    fi
    if [[ ! -r /proc/self/stat ]]; then
        echo "test-processes.sh: /proc is not mounted: mount it (mount -t proc proc /proc) and run again." >&2
        exit 1
    fi
    choose_containment
    local shard="" status passed_on=""
    # Set before the shard starts, so that a signal that comes while it starts is not lost: it is
    # passed on once the shard has started.
    ended_by=""
    trap 'stop_shard INT USR1' INT
    trap 'stop_shard TERM TERM' TERM
    trap 'stop_shard HUP HUP' HUP
    if [[ $ZEFRIN_TEST_CONTAINMENT == namespace ]]; then
        # unshare keeps INT and TERM blocked while it waits, and ignores HUP (a closed terminal
        # sends it to this shell's process group), which the shard takes again: it waits for the
        # namespace to end. The death signal ends it with this shell, and unshare then sends the
        # namespace's first process TERM.
        (
            trap '' HUP
            export ZEFRIN_TEST_SHARD_STARTING=1
            exec setpriv --pdeathsig KILL "${namespace_command[@]}" env --default-signal=HUP setsid bash "$@"
        ) &
    else
        local subreaper
        subreaper=$(subreaper_program) || exit 1
        ZEFRIN_TEST_SHARD_STARTING=1 setpriv --pdeathsig TERM setsid "$subreaper" bash "$@" &
    fi
    shard=$!
    [[ -z $passed_on ]] || end_shard "$shard" "$passed_on"
    wait "$shard"
    status=$?
    while kill -0 "$shard" 2>/dev/null; do
        wait "$shard"
        status=$?
    done
    if [[ -n $ended_by ]]; then
        say_ended_by "$ended_by" "$2"
        exit "$(status_after "$ended_by")"
    fi
    exit "$status"
}

# Passes the signal that ends the run on to the shard, once it has started, once: the first one is
# the one said. stop_shard <signal that ends the run> <signal passed on>
stop_shard() {
    [[ -z $ended_by ]] || return 0
    ended_by=$1
    passed_on=$2
    [[ -z $shard ]] || end_shard "$shard" "$passed_on"
}

# Says that who was ended by the signal, and while doing what when given: interrupted by INT,
# stopped by TERM or HUP.
say_ended_by() {
    local how=stopped
    [[ $1 != INT ]] || how=interrupted
    echo "$2 was $how${3:+ while $3}." >&2
}

# The status of a run ended by the signal, as a shell's own: 128 and the signal's number.
status_after() {
    echo $((128 + $(kill -l "$1")))
}

# Starts a command in the background in a process group of its own, led by tools/group-leader.sh,
# which ends the group when this shell ends, however it ends: start_group <command> [arguments...]
# sets group to the group's number.
start_group() {
    local caller=$BASHPID
    set -m
    setpriv --pdeathsig TERM bash "$test_processes_tools/group-leader.sh" "$caller" "$@" &
    group=$!
    set +m
}

# Ends a group that start_group started with the signal given, which its leader passes on, and
# waits until nothing in the group runs: end_started_group <group> <signal>. Its status is not the
# caller's, which may exit on a failure (set -e).
end_started_group() {
    kill "-$2" "$1" 2>/dev/null
    wait "$1" || true
    while kill -0 -- "-$1" 2>/dev/null; do
        sleep 0.1
    done
}

# Removes a temporary folder and everything in it, also folders that a test left without
# permission to enter or to change: what the run owns is given that permission first, without
# following links out of the folder.
remove_folder() {
    rm -rf "$1" 2>/dev/null && return
    chmod -R u+rwx "$1" 2>/dev/null
    rm -rf "$1"
}

# Sends the signal to the shard's first process: in a namespace, the unshare process's child, or
# that process itself before it has made one.
end_shard() {
    local started=$1 signal=$2 first=""
    if [[ $ZEFRIN_TEST_CONTAINMENT == subreaper ]]; then
        kill "-$signal" "$started" 2>/dev/null
        return
    fi
    { read -r first _ <"/proc/$started/task/$started/children"; } 2>/dev/null
    if [[ -n $first ]]; then
        kill "-$signal" "$first" 2>/dev/null
    else
        kill -KILL "$started" 2>/dev/null
    fi
}

# Lists the running descendants of this script in descendants, found by the parent links in
# /proc. It reads files only, so that the script starts no process of its own while it looks. A
# process that has ended and waits to be reaped is not running, and has no children.
find_running_descendants() {
    local -A children=()
    local file stat pid parent
    for file in /proc/[0-9]*/stat; do
        { read -r stat <"$file"; } 2>/dev/null || continue
        pid=${stat%% *}
        stat=${stat##*) }
        [[ ${stat%% *} == Z ]] && continue
        stat=${stat#* }
        parent=${stat%% *}
        children[$parent]+=" $pid"
    done
    descendants=()
    local next=0
    local queue=("$$")
    while ((next < ${#queue[@]})); do
        for pid in ${children[${queue[next]}]-}; do
            descendants+=("$pid")
            queue+=("$pid")
        done
        next=$((next + 1))
    done
}

# How long the ending waits for a process that it killed to go, in tenths of a second: a killed
# process goes as soon as it runs again, which takes far less even on a machine whose every core
# is busy; one that does not is stuck in the kernel.
ending_rounds=600

# Waits a tenth of a second on a pipe that nothing writes to: a pause that starts no process, which
# the next look at the running processes would find.
pause_a_tenth() {
    local fifo
    if [[ -z ${ending_pause-} ]]; then
        fifo=$(mktemp -u) && mkfifo "$fifo" && exec {ending_pause}<>"$fifo" && rm -f "$fifo"
    fi
    read -r -t 0.1 -u "$ending_pause" _
}

# Ends every running descendant of this script, until none is left (one may start another
# before it ends), and fails when there was any. First each is asked to end with TERM, as the
# command is, and the ending waits until those have gone, for its rounds at most: a virtual
# display then removes its socket, which a kill at once leaves. Then each that is left, or was
# started since, is stopped before any is killed, so that none sees another end and acts on it.
# Each is named on the error stream as left running by who, unless quiet (ended because the run
# was ended by a signal). One that may not be signalled (another user's) is named at once as one
# that could not be ended, and fails it; so is one still running once the ending has waited its
# rounds.
end_other_processes() {
    local who=$1 quiet=${2-} pid left=0 descendants round waiting asked
    local -A named=() unending=()
    find_running_descendants
    asked=()
    for pid in "${descendants[@]}"; do
        say_left_running "$pid"
        left=1
        ! kill -TERM "$pid" 2>/dev/null || asked+=("$pid")
    done
    for ((round = 0; round < ending_rounds; round++)); do
        waiting=""
        for pid in "${asked[@]}"; do
            ! is_running "$pid" || waiting=1
        done
        [[ -n $waiting ]] || break
        pause_a_tenth
    done
    for ((round = 0; round < ending_rounds; round++)); do
        find_running_descendants
        waiting=()
        for pid in "${descendants[@]}"; do
            [[ -n ${unending[$pid]-} ]] || waiting+=("$pid")
        done
        ((${#waiting[@]} > 0)) || break
        for pid in "${waiting[@]}"; do
            kill -STOP "$pid" 2>/dev/null
        done
        for pid in "${waiting[@]}"; do
            say_left_running "$pid"
            left=1
            if ! kill -KILL "$pid" 2>/dev/null && [[ -n $(command_line "$pid") ]]; then
                unending[$pid]=1
                echo "$who left a process running that could not be ended: $pid $(command_line "$pid")" >&2
                left=2
            fi
        done
        pause_a_tenth
    done
    if ((round == ending_rounds)); then
        find_running_descendants
        for pid in "${descendants[@]}"; do
            [[ -z ${unending[$pid]-} ]] || continue
            echo "$who left a process running that could not be ended: $pid $(command_line "$pid")" >&2
            left=2
        done
    fi
    ((left == 0)) || [[ $left == 1 && -n $quiet ]]
}

# Names a process left running by who, once, unless the ending is quiet.
say_left_running() {
    if [[ -z $quiet && -z ${named[$1]-} ]]; then
        named[$1]=1
        echo "$who left a process running: $1 $(command_line "$1")" >&2
    fi
}

# Whether the process runs: it has not ended, nor ended and waits to be reaped.
is_running() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

# The process's command line, or nothing once it has gone.
command_line() {
    { tr '\0' ' ' <"/proc/$1/cmdline"; } 2>/dev/null
}

# Whether this shell is the command that this script runs.
is_contained() {
    [[ ${ZEFRIN_TEST_SHARD-} == "$(readlink /proc/self/ns/pid):$PPID" ]]
}

[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0

set -uo pipefail
contain_processes "$0" "$@"
who=$1
shift

ZEFRIN_TEST_SHARD=$(readlink /proc/self/ns/pid):$$
work=$(mktemp -d -t zefrin-test-run.XXXXXXXX)
export ZEFRIN_TEST_SHARD TMPDIR=$work
command=""
status=1
ended_by=""
finish() {
    # Once: a second signal must not cut the ending short. The reader of the error stream may
    # be gone when the caller was killed.
    trap '' INT TERM HUP USR1 PIPE
    if [[ -n $command ]]; then
        kill "$command" 2>/dev/null
        wait "$command"
    fi
    # What a signal ended is not named; the run still says it was ended (contain_processes).
    if ! end_other_processes "$who" "$ended_by" && [[ -z $ended_by ]]; then
        status=1
    fi
    remove_folder "$work"
    exit "$status"
}
trap finish EXIT
# INT comes as USR1 (contain_processes); the caller's end comes as TERM.
end_by() {
    ended_by=$1
    status=$(status_after "$1")
    exit
}
trap 'end_by INT' USR1
trap 'end_by TERM' TERM
trap 'end_by HUP' HUP

"$@" &
command=$!
wait "$command"
status=$?
command=""
