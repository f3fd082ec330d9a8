#!/usr/bin/env bash
# Checks the benchmark program on a machine without a display: the benchmarks that open or draw
# windows are skipped, each with a line that says it needs a display, while the others run; and
# whatever ends the program, its temporary home folder goes:
#   tests/tools/headless-benchmarks-test.sh <processor_bench>
set -uo pipefail
source "$(dirname "$0")/failures.sh"
ulimit -c 0 # the crash below writes no core file
bench=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The program makes its temporary home in TMPDIR: a folder of this test's own, checked empty.
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"

expect_no_home_left() {
    [[ -z $(ls -A "$TMPDIR") ]] || fail "$1: left $(ls -A "$TMPDIR") in the temporary folder"
    rm -rf "${TMPDIR:?}"/*
}

window_benchmarks=(EditorFullPaint/692/330 EditorFullPaint/1038/495 OscilloscopeFrame EmptyWindowIdleCpu/3000/iterations:1
    EditorIdleCpu/3000/iterations:1)
no_display=(
    # DISPLAY   the reason the program gives
    "unset      DISPLAY is not set"
    "empty      DISPLAY is not set"
    ":65000     cannot open DISPLAY :65000"
)
for c in "${no_display[@]}"; do
    read -r name reason <<<"$c"
    case $name in
        unset) display=(-u DISPLAY) ;;
        empty) display=(DISPLAY=) ;;
        *) display=("DISPLAY=$name") ;;
    esac
    env "${display[@]}" "$bench" --benchmark_filter='EditorFullPaint|OscilloscopeFrame|WindowIdle|EditorIdle|^ProcessBlock$' \
        --benchmark_min_time=0.01 >"$scratch/out" 2>&1
    status=$?
    ((status == 0)) || fail "$name: status $status: $(cat "$scratch/out")"
    for benchmark in "${window_benchmarks[@]}"; do
        grep -q "^$benchmark .*needs an X display ($reason)" "$scratch/out" ||
            fail "$name: $benchmark does not say that it needs a display ($reason)"
    done
    grep -E "^ProcessBlock +[0-9.]+ ns" "$scratch/out" >/dev/null || fail "$name: ProcessBlock did not run"
    expect_no_home_left "$name"
done

# A failed start (an option it does not know) ends the program at once.
"$bench" --bogus >/dev/null 2>&1
status=$?
((status == 1)) || fail "unknown option: status $status, not 1"
expect_no_home_left "unknown option"

# Ended from outside while a benchmark runs (one that would run for ever), by a signal to the
# program or to the process that runs the benchmarks, which is its child.
# With job control on, a program started in the background takes INT, as one in a terminal does;
# and it starts with every signal at its default, whatever this test was started with (a script's
# background command ignores INT, which the program then keeps ignoring).
set -m
ended_from_outside=(
    # signal  sent to    status
    "INT      program    130"
    "TERM     program    143"
    "HUP      program    129"
    "KILL     benchmarks 137"
    "SEGV     benchmarks 139"
)
for c in "${ended_from_outside[@]}"; do
    read -r signal target expected <<<"$c"
    name="SIG$signal to the $target"
    env --default-signal -u DISPLAY "$bench" --benchmark_filter='^ProcessBlock$' --benchmark_min_time=1000000 >/dev/null 2>&1 &
    program=$!
    # The benchmarks run in the child, started once the home folder is made.
    child=""
    while kill -0 "$program" 2>/dev/null && { [[ -z $(ls -A "$TMPDIR") ]] || [[ -z $child ]]; }; do
        child=$(cat "/proc/$program/task/$program/children" 2>/dev/null)
        sleep 0.05
    done
    if [[ -z $child ]]; then
        fail "$name: the benchmarks did not start"
        wait "$program"
        continue
    fi
    if [[ $target == program ]]; then kill "-$signal" "$program"; else kill "-$signal" "$child"; fi
    wait "$program"
    status=$?
    ((status == expected)) || fail "$name: status $status, not $expected"
    kill -0 "$child" 2>/dev/null && fail "$name: the benchmarks still run" && kill -KILL "$child"
    expect_no_home_left "$name"
done

end_with_result "the benchmarks ran without a display and left no home folder behind"
