# Shell functions for the test scripts, sourced by them.

# Ends every process whose environment holds the marker (NAME=value) and names each on the error
# stream, as left running by who; fails when there was any. A process keeps the environment it
# was started with, also once its parent is gone and it belongs to init: a child that a test
# program forked and never ended still carries the marker its program was given.
end_marked_processes() {
    local marker=$1 who=$2 file pid left=0
    for file in $(grep -lzxF -- "$marker" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        echo "$who left a process running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
        kill -KILL "$pid" 2>/dev/null
        left=1
    done
    return "$left"
}
