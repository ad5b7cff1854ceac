#!/usr/bin/env bash
# The bash completion of vantrel-term: what each word being typed completes to.
# Usage: tests/term/completion_test.sh <path to the completion script>
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
failures=0

# expect "<words, the last being completed>" "<the completions, sorted, one space apart>"
expect() {
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _vantrel_term
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" != "$2" ]; then
        echo "FAIL: '$1' completes to '$got', not '$2'"
        failures=$((failures + 1))
    fi
}

expect "vantrel-term --f" "--field --from"
expect "vantrel-term --j" "--json"
expect "vantrel-term --" "--bits --field --from --help --json --version --zero"
expect "vantrel-term --from s" "sbin sdec shex"
expect "vantrel-term --from " "sbin sdec shex ubin udec uhex"
expect "vantrel-term --field uh" "uhex"
expect "vantrel-term --field uhex,s" "uhex,sbin uhex,sdec uhex,shex"
expect "vantrel-term --field = u" "ubin udec uhex"
expect "vantrel-term --bits 6" "64"
# A negative number is no option, and a value has nothing to complete.
expect "vantrel-term -5" ""
expect "vantrel-term 25" ""

if [ "$failures" -ne 0 ]; then
    echo "completion tests: $failures failed"
    exit 1
fi
echo "completion tests: all passed"
