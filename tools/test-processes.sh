#!/usr/bin/env bash
# Runs one command so that every process it starts ends with it, and fails when the command
# leaves a process running:
#   tools/test-processes.sh <who> <command> [arguments...]
# The command runs in a process namespace of its own, whose first process is this script: once
# that process ends, however it ends, the kernel ends every process left in the namespace, also
# one in another session or process group or with another environment. When the command ends,
# each process still running is named on the error stream, as left running by who, and ended.
# INT or TERM ends the command and then the rest in the same way; so does any end of this
# script's caller, killed at once or not, as it sends TERM. The command's temporary files go to
# a folder of its own (TMPDIR), removed at the end, also when the command aborts.
# Sourced, it gives the test scripts its functions.

# Runs the calling script again (contain_processes "$0" "$@") as the first process of a process
# namespace of its own, unless it is that already, and ends with it. The namespace has its own
# /proc, which lists its processes only; its first process has a session of its own, and INT or
# TERM here, or this shell's end however it ends, sends it TERM.
contain_processes() {
    ((BASHPID == 1)) && return
    local map=() namespace status
    ((EUID == 0)) || map=(--map-root-user)
    # unshare keeps INT and TERM blocked while it waits; the death signal ends it with this shell.
    setpriv --pdeathsig KILL unshare --pid --fork --mount-proc --kill-child=TERM "${map[@]}" setsid bash "$@" &
    namespace=$!
    trap 'end_namespace "$namespace"' INT TERM
    wait "$namespace"
    status=$?
    while kill -0 "$namespace" 2>/dev/null; do
        wait "$namespace"
        status=$?
    done
    exit "$status"
}

# Sends TERM to the first process of the namespace that the unshare process makes, or ends that
# process before it has made one.
end_namespace() {
    local unshare=$1 first=""
    read -r first _ <"/proc/$unshare/task/$unshare/children" 2>/dev/null
    if [[ -n $first ]]; then
        kill -TERM "$first" 2>/dev/null
    else
        kill -KILL "$unshare" 2>/dev/null
    fi
}

# Names every process of the namespace, but the first and those given after who, on the error
# stream as left running by who, and ends it; fails when there was any. A process that has
# ended and waits to be reaped is not running.
end_other_processes() {
    local who=$1 file pid stat left=0
    shift
    for file in /proc/[0-9]*/stat; do
        pid=${file#/proc/}
        pid=${pid%/stat}
        ((pid == 1)) && continue
        [[ " $* " == *" $pid "* ]] && continue
        read -r stat <"$file" 2>/dev/null || continue
        stat=${stat##*) }
        [[ ${stat%% *} == Z ]] && continue
        echo "$who left a process running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
        kill -KILL "$pid" 2>/dev/null
        left=1
    done
    return "$left"
}

# Whether this shell is the command that this script runs.
is_contained() {
    ((PPID == 1)) && [[ ${ZEFRIN_TEST_NAMESPACE-} == "$(readlink /proc/self/ns/pid)" ]]
}

[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0

set -uo pipefail
contain_processes "$0" "$@"
who=$1
shift

ZEFRIN_TEST_NAMESPACE=$(readlink /proc/self/ns/pid)
work=$(mktemp -d)
export ZEFRIN_TEST_NAMESPACE TMPDIR=$work
command=""
status=1
finish() {
    # Once: a second signal must not cut the ending short. The reader of the error stream may
    # be gone when the caller was killed.
    trap '' INT TERM PIPE
    if [[ -n $command ]]; then
        kill "$command" 2>/dev/null
        wait "$command"
    fi
    end_other_processes "$who" || status=1
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'status=130; exit' INT TERM

"$@" &
command=$!
wait "$command"
status=$?
command=""
