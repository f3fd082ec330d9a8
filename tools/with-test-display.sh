#!/usr/bin/env bash
# Runs one test program on a virtual display of its own, under tools/test-processes.sh: the
# display, the program and every process it starts end with the run, whatever ends it, and the
# run fails when the program leaves a process running:
#   tools/with-test-display.sh <program> [arguments...]
# Test programs that run side by side share no display: their windows never cover one another,
# keyboard focus never passes between them, and the real pointer that one of them moves never
# crosses another's window, so a test that counts paints or reads pixels sees only what it
# caused. The screen is large enough for the pointer to rest outside every test window.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/test-processes.sh"
is_contained || exec bash "$root/tools/test-processes.sh" "$(basename "$1")" bash "$0" "$@"

work=$(mktemp -d)
server=""
program=""
finish() {
    trap '' INT TERM HUP PIPE
    if [[ -n $program ]]; then
        kill "$program" 2>/dev/null
        wait "$program"
    fi
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null
        wait "$server"
    fi
    remove_folder "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# The server picks a free display number itself and writes it once it takes connections; the
# pipe ends without one when the server fails to start. However long a busy machine makes that
# take, the shard's timeout is what gives up.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
server=$!
if ! read -r number <"$work/display"; then
    echo "with-test-display.sh: the virtual display did not start" >&2
    cat "$work/server.log" >&2
    exit 1
fi

env "DISPLAY=:$number" "$@" &
program=$!
wait "$program"
status=$?
program=""
exit "$status"
