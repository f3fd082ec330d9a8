#!/usr/bin/env bash
# Checks that each command-line tool answers --help and -h with its usage, and refuses an
# option it does not know, or an option where a file name belongs, with its usage, writing
# nothing:
#   tests/tools/command-line-tools-test.sh <zefrin_host> <render_chorus> <make_factory_archive>
set -uo pipefail
source "$(dirname "$0")/failures.sh"
declare -A tools=([zefrin_host]=$(realpath "$1") [render_chorus]=$(realpath "$2") [make_factory_archive]=$(realpath "$3"))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

cases=(
    # tool                 status  arguments
    "zefrin_host           0       --help"
    "zefrin_host           0       -h"
    "zefrin_host           0       x.vst3 --render --help"
    "zefrin_host           2       --bogus"
    "zefrin_host           2       x.vst3 --bogus"
    "zefrin_host           2       x.vst3 --render -o"
    "zefrin_host           2       x.vst3 --save-state"
    "zefrin_host           2       x.vst3 out.wav"
    "zefrin_host           2"
    "render_chorus         0       --help"
    "render_chorus         0       -h"
    "render_chorus         2       --bogus"
    "render_chorus         2       -"
    "render_chorus         2       out.wav other.wav"
    "make_factory_archive  0       --help"
    "make_factory_archive  0       -h"
    "make_factory_archive  2       --bogus a b c"
    "make_factory_archive  2       a b c -d"
    "make_factory_archive  2       a b"
)
for c in "${cases[@]}"; do
    read -r tool expected arguments <<<"$c"
    read -r -a arguments <<<"$arguments"
    name="$tool ${arguments[*]}"
    "${tools[$tool]}" "${arguments[@]}" >out 2>err
    status=$?
    ((status == expected)) || fail "$name: status $status, not $expected"
    # The usage goes where the answer belongs: standard output when asked for, else the errors.
    if ((expected == 0)); then
        grep -q "^usage: $tool" out || fail "$name: no usage on standard output"
        [[ ! -s err ]] || fail "$name: wrote errors: $(cat err)"
    else
        grep -q "^$tool: " err || fail "$name: does not say what is wrong"
        grep -q "^usage: $tool" err || fail "$name: no usage on the error stream"
        [[ ! -s out ]] || fail "$name: wrote on standard output: $(cat out)"
    fi
    rm out err
    [[ -z $(ls -A) ]] || fail "$name: wrote $(ls -A)"
    rm -rf ./* ./-* 2>/dev/null
done

# A file name is still taken.
"${tools[render_chorus]}" chorus.wav >/dev/null || fail "render_chorus chorus.wav failed"
[[ -s chorus.wav ]] || fail "render_chorus chorus.wav wrote no chorus.wav"

end_with_result "every tool answered as expected"
