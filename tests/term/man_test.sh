#!/usr/bin/env bash
# The manual page renders without a warning, with groff's man macros and with man -l, and names
# the version that --version writes, every option of --help and every exit status.
# Usage: tests/term/man_test.sh <path to vantrel-term.1, as the build writes it> <path to vantrel-term>
set -uo pipefail
page=$1
program=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in groff:groff-base man:man-db; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "FAIL: ${tool%%:*} is missing: install Debian's package ${tool#*:}"
        exit 1
    fi
done
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l warns: $warnings"
text=$(groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
version=$("$program" --version)
grep -qF -- "$version" <<<"$text" || fail "the page does not name $version"
for option in $("$program" --help | grep -oE -- '--[a-z]+' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "the page does not name $option"
done
for status in 0 1 2; do
    grep -qE "^ +$status +[A-Z]" <<<"$text" || fail "the page does not give the exit status $status"
done
for key in Ctrl+Q Ctrl+Z Shift; do
    grep -qF -- "$key" <<<"$text" || fail "the page does not name $key"
done

if [ "$failures" -ne 0 ]; then
    echo "manual page tests: $failures failed"
    exit 1
fi
echo "manual page tests: all passed"
