#!/usr/bin/env bash
# The command line of vantrel-term as a shell script meets it: what goes to standard output and
# standard error, and the exit statuses.
# Usage: tests/term/cli_test.sh <path to vantrel-term>
set -uo pipefail
program=$1
version=$("$(dirname "$0")/../../scripts/version")
failures=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# expect <status> <stdout pattern> <stderr pattern> -- <arguments>; standard input from $input.
# An empty pattern: nothing may be written there.
input=""
matches() {
    if [ -z "$1" ]; then
        [ ! -s "$2" ]
    else
        grep -qE -- "$1" "$2"
    fi
}
expect() {
    local status=$1 want_out=$2 want_err=$3
    shift 4
    printf '%s' "$input" | "$program" "$@" >"$out" 2>"$err"
    local got=$?
    if [ "$got" -ne "$status" ] || ! matches "$want_out" "$out" || ! matches "$want_err" "$err"; then
        echo "FAIL: vantrel-term $* (status $got, not $status)"
        echo "---- stdout"; cat "$out"; echo "---- stderr"; cat "$err"; echo "----"
        failures=$((failures + 1))
    fi
}

expect 0 '^signed dec    -5$' '' -- --bits 8 -- -5
expect 0 '^unsigned hex  FB$' '' -- --bits=8 -5
expect 1 '' '^vantrel-term: 256 does not fit 8 bit$' -- --bits 8 256
expect 1 '' '^vantrel-term: 1x is not a number for the unsigned dec field$' -- 1x
expect 2 '' '^vantrel-term: unknown option --foo$' -- --foo
expect 2 '' 'needs a value' -- --bits
expect 0 '^Usage: vantrel-term' '' -- --help
expect 0 "^Vantrel ${version//./\\.}\$" '' -- --version
input=$'0x10\n\n0b11\n'
expect 0 '^unsigned dec  16$' '' --
expect 0 '^unsigned dec  3$' '' -- -
input=$'5\n99999999999\n'
expect 1 '^unsigned dec  5$' 'does not fit 32 bit' --
if [ "$failures" -ne 0 ]; then
    echo "command-line tests: $failures failed"
    exit 1
fi
echo "command-line tests: all passed"
