# shellcheck shell=bash
# Waiting for what a program shows in tmux; sourced by tests/term/tmux_test.sh and
# scripts/test-package. The caller defines tmux_, its tmux command on a server of its own (e.g.
# `tmux_() { tmux -L "$socket" -f /dev/null "$@"; }`).
#
# `wait_until COMMAND [ARGUMENTS...]` runs the command until it succeeds, up to ten seconds (100
# tries 0.1 s apart), and fails when it never did. `pane_shows TARGET TEXT` is true when the pane
# TARGET shows TEXT; `wait_for_text TARGET TEXT` waits until it does.
wait_until() {
    local i
    for ((i = 0; i < 100; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

pane_shows() {
    tmux_ capture-pane -p -t "$1" | grep -qF -- "$2"
}

wait_for_text() {
    wait_until pane_shows "$@"
}
