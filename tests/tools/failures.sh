# Sourced by the test scripts: each failure is said on the error stream and counted, and the
# script ends with its result.
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# Ends the script: failed when any check failed, else with the message given.
end_with_result() {
    ((failures == 0)) || exit 1
    echo "$1"
    exit 0
}
