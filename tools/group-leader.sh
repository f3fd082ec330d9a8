#!/usr/bin/env bash
# Leads a process group of its own for the test scripts, which start it with start_group
# (tools/test-processes.sh): runs the command in the group and passes INT, TERM or HUP on to
# every process in it (a build's cmake and ninja, which ends its compilers, or a test run's
# containment), then ends as the command ends. It gets TERM when the shell that started it ends,
# however that ends, killed at once too (a parent-death signal), so the group never outlives it.
# The signal is this script's, not the command's: a command's own end would leave the rest of its
# group running, and a set-user-ID command would clear it.
#   tools/group-leader.sh <process id of the shell that started it> <command> [arguments...]
set -uo pipefail
source "$(dirname "$0")/test-processes.sh"
caller=$1
shift

command=""
end_group() {
    trap '' INT TERM HUP
    kill "-$1" -- "-$$" 2>/dev/null
    [[ -n $command ]] || exit "$(status_after "$1")"
    wait "$command"
    exit
}
trap 'end_group INT' INT
trap 'end_group TERM' TERM
trap 'end_group HUP' HUP

# Its caller ended before the death signal was set, which then never comes.
[[ $PPID == "$caller" ]] || end_group TERM

# In the background, where the group's signals reach it while this script waits, but with this
# script's input, and taking INT and QUIT as a command in a terminal does: a background command's
# input would be empty, and those signals ignored.
(
    trap - INT QUIT
    exec "$@"
) <&0 &
command=$!
wait "$command"
