#!/usr/bin/env bash
# Checks that the command-line host renders without a window system: an X server that goes away
# while it runs must not end it, whether the host was given that display or was given none while
# a server happened to run at ":0" (the framework's own fallback):
#   tests/tools/headless-host-test.sh <zefrin_host> <plug-in.vst3>
set -uo pipefail
source "$(dirname "$0")/failures.sh"
host=$(realpath "$1")
bundle=$(realpath "$2")
scratch=$(mktemp -d)
server=""
finish() {
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server"
    rm -rf "$scratch"
}
trap finish EXIT
export HOME=$scratch/home
mkdir "$HOME"

# Starts a virtual X server at the display number given (or at a free one for "any"); sets
# server and number once it takes connections, or answers false.
start_server() {
    local wanted=()
    [[ $1 != any ]] && wanted=(":$1")
    rm -f "$scratch/ready"
    mkfifo "$scratch/ready"
    Xvfb "${wanted[@]}" -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$scratch/ready" >/dev/null 2>&1 &
    server=$!
    if ! read -r number <"$scratch/ready"; then
        wait "$server"
        server=""
        return 1
    fi
}

# Whether the host has opened the file itself: the process runs the host's program, so it is no
# longer the shell forked to start it, which holds this script's own end of the pipe until it has
# closed its inherited descriptors and run the host.
host_has_open() {
    local fd
    [[ $(readlink "/proc/$1/exe" 2>/dev/null) == "$host" ]] || return 1
    for fd in "/proc/$1/fd/"*; do
        [[ $(readlink "$fd") == "$2" ]] && return 0
    done
    return 1
}

cases=(
    # the server's display  the host's DISPLAY  the forked shell, before it runs the host
    "0                      unset               goes-on"
    "any                    the-server          goes-on"
    "any                    the-server          held"
)
for c in "${cases[@]}"; do
    read -r display given start <<<"$c"
    name="server at :$display, DISPLAY $given, the forked shell $start"
    if ! start_server "$display"; then
        echo "skipped ($name): no X server could start at :$display, which is in use on this machine"
        continue
    fi
    if [[ $given == unset ]]; then environment=(-u DISPLAY); else environment=("DISPLAY=:$number"); fi

    # The host reads its state file after loading the plug-in and before rendering. From a pipe,
    # that read waits until this test closes its end: the server goes away in between.
    state=$scratch/state
    rm -f "$state" "$scratch/out.wav"
    mkfifo "$state"
    exec 4<>"$state"
    # A held shell, as a busy machine may leave it, keeps this script's end of the pipe until the
    # wait below has seen it and let it go on.
    rm -f "$scratch/go-on"
    mkfifo "$scratch/go-on"
    exec 5<>"$scratch/go-on"
    (
        exec 5>&-
        [[ $start != held ]] || read -r _ <"$scratch/go-on"
        exec 4>&-
        exec env "${environment[@]}" "$host" "$bundle" --load-state "$state" --render "$scratch/out.wav"
    ) >"$scratch/host.log" 2>&1 &
    host_process=$!
    looked=""
    while kill -0 "$host_process" 2>/dev/null && ! host_has_open "$host_process" "$state"; do
        [[ -n $looked ]] || echo >&5
        looked=1
        sleep 0.05
    done
    exec 5>&-
    kill "$server"
    wait "$server"
    server=""
    exec 4>&-

    wait "$host_process"
    status=$?
    if ((status != 0)); then
        fail "$name: status $status: $(cat "$scratch/host.log")"
        continue
    fi
    # A whole WAV file: its header, and eight seconds of stereo 32-bit samples at 48 kHz.
    [[ $(head -c 4 "$scratch/out.wav" 2>/dev/null) == RIFF ]] || fail "$name: no WAV file written"
    size=$(stat -c %s "$scratch/out.wav" 2>/dev/null || echo 0)
    ((size >= 8 * 48000 * 2 * 4)) || fail "$name: the WAV file holds $size bytes"
done

end_with_result "the host rendered through every X server that went away"
