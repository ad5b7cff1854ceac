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
expect 1 '' '^vantrel-term: "256" does not fit 8 bit$' -- --bits 8 256
expect 1 '' '^vantrel-term: "1x" is not a number for the unsigned dec field$' -- 1x
expect 2 '' '^vantrel-term: unknown option --foo$' -- --foo
expect 2 '' 'needs a value' -- --bits
expect 0 '^Usage: vantrel-term' '' -- --help
expect 0 "^Vantrel ${version//./\\.}\$" '' -- --version
# A usage error: the message and the hint on standard error, nothing on standard output.
expect 2 '' "^Try 'vantrel-term --help'\.$" -- --foo
expect 2 '' '^vantrel-term: unknown option -x$' -- -x 5
expect 2 '' '^vantrel-term: --bits takes a number from 1 to 64, not 65$' -- --bits 65 5
# A minus sign and a digit: a number, with or without "--".
expect 0 '^signed bin    -101$' '' -- -5
expect 0 '^unsigned dec  4294967291$' '' -- --from sbin -101
expect 1 '' '^vantrel-term: "--help" is not a number for the signed dec field$' -- -- --help
# Each value its block, each failure its message, and the status 1 when one failed.
expect 1 '^unsigned dec  7$' '^vantrel-term: "x" is not a number for the unsigned dec field$' -- 5 x 7
expect 0 '^unsigned dec  5$' '' -- --bits 16 -- 5
input=$'0x10\n\n0b11\n'
expect 0 '^unsigned dec  16$' '' --
expect 0 '^unsigned dec  3$' '' -- -
input=$'5\n99999999999\n'
expect 1 '^unsigned dec  5$' 'does not fit 32 bit' --
input=$'-5\n\t0x7\r\n'
expect 0 '^unsigned hex  7$' '' -- --bits 8
expect 0 '^unsigned dec  251$' '' -- --bits 8 -
input=""
expect 0 '' '' -- -
expect 0 '' '' -- --zero
# What a script reads: the texts it names, a line of JSON, any width.
expect 0 '^FF$' '' -- --field uhex 255
expect 0 '^-1	FFF$' '' -- --bits 12 --field sdec,uhex 4095
expect 0 '^signed dec    -9223372036854775808$' '' -- --bits 64 0x8000000000000000
expect 0 '^\{"input":"7","field":"udec","bits":32,"zero":false,"fits":true,' '' -- --json 7
# The negative zero-filled text it prints reads back as the value it printed.
expect 0 '^unsigned hex  F284FC02$' '' -- --zero --from shex -- -0D7B03FE
# An output that takes nothing, or none at all: one message, the status 1, and no further
# reading of standard input.
expect_failed_write() {
    local status=$1 output=$2
    shift 2
    local got
    if [ "$output" = closed ]; then
        "$program" "$@" >&- 2>"$err" <"$out"
    else
        "$program" "$@" >"$output" 2>"$err" <"$out"
    fi
    got=$?
    if [ "$got" -ne "$status" ] || [ "$(wc -l <"$err")" -ne 1 ] ||
        ! grep -q '^vantrel-term: could not write the output: ' "$err"; then
        echo "FAIL: vantrel-term $* > $output (status $got, not $status)"
        echo "---- stderr"; cat "$err"; echo "----"
        failures=$((failures + 1))
    fi
}
: >"$out"
for output in /dev/full closed; do
    expect_failed_write 1 "$output" --help
    expect_failed_write 1 "$output" --version
    expect_failed_write 1 "$output" 5 x 7
done
# A long input: the program stops at the first block it cannot write, and reads no more of it
# (the offset of the shared standard input tells how far it read).
yes 5 | head -n 100000 >"$out"
exec 3<"$out"
"$program" <&3 >/dev/full 2>"$err"
status=$?
read_to=$(awk '/^pos:/ { print $2 }' /proc/$$/fdinfo/3)
exec 3<&-
if [ "$status" -ne 1 ] || [ "$(wc -l <"$err")" -ne 1 ] || [ "$read_to" -ge 200000 ]; then
    echo "FAIL: 100000 lines into vantrel-term > /dev/full (status $status, read $read_to bytes)"
    cat "$err"
    failures=$((failures + 1))
fi
# A reader that stops early: the program ends quietly by SIGPIPE, as coreutils do; with SIGPIPE
# ignored, the write fails with a message and the status 1.
"$program" --field udec <"$out" 2>"$err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
if [ "$status" -ne 141 ] || [ -s "$err" ]; then
    echo "FAIL: vantrel-term | head -n 1 (status $status, not 141, or a message)"
    cat "$err"
    failures=$((failures + 1))
fi
(
    trap '' PIPE
    "$program" --field udec <"$out" 2>"$err" | head -n 1 >/dev/null
    exit "${PIPESTATUS[0]}"
)
status=$?
if [ "$status" -ne 1 ] || ! grep -q '^vantrel-term: could not write the output: Broken pipe$' "$err"; then
    echo "FAIL: vantrel-term | head -n 1 with SIGPIPE ignored (status $status, not 1)"
    cat "$err"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "command-line tests: $failures failed"
    exit 1
fi
echo "command-line tests: all passed"
