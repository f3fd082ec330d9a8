#!/usr/bin/env bash
# Sourced by the test command (tools/run-tests.sh): runs each of its stages in a process group of
# its own (start_group in tools/test-processes.sh), which ends when the command ends, however it
# ends, killed at once too. INT (Ctrl-C), TERM (a CI runner's cancel, to the command alone or to
# its whole process group) and HUP (a closed terminal) reach the command, which passes the signal
# on to the stage's group, waits until nothing in that group runs, says once that the command was
# interrupted (INT) or stopped (TERM, HUP) while in its stage, and exits with 130, 143 or 129. A
# test run says so itself (tools/test-processes.sh): its stage has no name here.

source "$(dirname "${BASH_SOURCE[0]}")/test-processes.sh"

# What the command is doing, for the line that says where it was ended, and the process group of
# the stage that runs now.
stage=""
stage_group=""

# Runs a stage: run_stage <what it does, or nothing for a test run> <command> [arguments...]
run_stage() {
    stage=$1
    shift
    start_group "$@"
    stage_group=$group
    local status=0
    wait "$stage_group" || status=$?
    stage_group=""
    return "$status"
}

# Ends the command and its stage, once, on the signal given. The reader of the error stream may
# be gone when the command's caller was ended.
end_test_command() {
    trap '' INT TERM HUP PIPE
    [[ -z $stage_group ]] || end_started_group "$stage_group" "$1"
    [[ -z $stage ]] || say_ended_by "$1" "The test command" "$stage"
    exit "$(status_after "$1")"
}
trap 'end_test_command INT' INT
trap 'end_test_command TERM' TERM
trap 'end_test_command HUP' HUP
