#!/usr/bin/env bash
# Drives vantrel-term in tmux, as a person at a terminal would: keys with send-keys, mouse reports
# as the bytes a terminal sends, and what the terminal shows read back with capture-pane.
# Usage: tests/term/tmux_test.sh <path to vantrel-term>
set -uo pipefail

program=$(realpath "$1")
if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is missing: install Debian's package tmux"
    exit 1
fi
title="Vantrel $("$(dirname "$0")/../../scripts/version")"
# shellcheck source=SCRIPTDIR/../../scripts/lib/tmux.sh
. "$(dirname "$0")/../../scripts/lib/tmux.sh"
work=$(mktemp -d)
socket="vantrel-term-test-$$"
tmux_() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT

failures=0
current=""
fail() {
    echo "FAIL [$current]: $*"
    echo "---- screen"
    tmux_ capture-pane -p -t vt 2>/dev/null
    echo "----"
    failures=$((failures + 1))
}

screen() { tmux_ capture-pane -p -t vt; }
pane() { tmux_ display-message -p -t vt "$1"; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }
# tmux's paste buffer, where the program's copies arrive.
buffer() { tmux_ show-buffer 2>/dev/null; }
buffer_is() { [ "$(buffer)" = "$1" ]; }
buffer_filled() { [ -n "$(buffer)" ]; }

# Waits (up to ten seconds) until the screen shows the text.
wait_for() {
    wait_for_text vt "$1" && return 0
    fail "the screen never showed: $1"
    return 1
}

wait_for_pane() {
    wait_until pane_is "$1" "$2" && return 0
    fail "$1 is $(pane "$1"), not $2"
    return 1
}

# Starts the program in a fresh 80 x 24 pane, inside a shell that records the terminal's modes
# before and after it and how it ended. In the C locale it draws in ASCII, one byte a cell.
# Each case has a tmux server of its own: a server still going down after the last case could
# otherwise take the new session with it.
cases=0
start() {
    current=$1
    shift
    tmux_ kill-server 2>/dev/null
    cases=$((cases + 1))
    socket="vantrel-term-test-$$-$cases"
    rm -f "$work"/before "$work"/after "$work"/pid
    tmux_ new-session -d -s vt -x 80 -y 24 \
        "env LC_ALL=C $* sh -c 'ulimit -c 0; stty -g > $work/before; sh -c \"echo \\\$\\\$ > $work/pid; exec $program\"; echo exit=\$?; stty -g > $work/after; sleep 600'"
    wait_for "$title"
}

# The terminal is as the program found it: same modes, normal screen, no mouse reports, cursor.
expect_restored() {
    local expected_exit=$1
    wait_for "exit=$expected_exit" || return
    [ -s "$work/after" ] && cmp -s "$work/before" "$work/after" || fail "terminal modes not restored"
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting still on"
    [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor still hidden"
}

# The bytes of a left click (press and release, SGR encoding) at a 0-based cell.
click() {
    local at="$(($1 + 1));$(($2 + 1))"
    local hex
    hex=$(printf '\033[<0;%sM\033[<0;%sm' "$at" "$at" | od -An -tx1)
    # shellcheck disable=SC2086
    tmux_ send-keys -t vt -H $hex
}

# The 0-based cell where a text first shows: "column row".
where() {
    screen | awk -v text="$1" '{ i = index($0, text); if (i) { print i - 1, NR - 1; exit } }'
}

start typing
tmux_ send-keys -t vt 2 5 5
wait_for "[11111111 "
screen | grep -qF "[FF " || fail "the hexadecimal fields do not show FF"
wait_for_pane '#{cursor_x},#{cursor_flag}' "$(($(where '[255' | cut -d' ' -f1) + 4)),1"
tmux_ send-keys -t vt C-q
expect_restored 0

start "overflow caption"
tmux_ send-keys -t vt 9 9 9 9 9 9 9 9 9 9 9
wait_for " $title - <Overflow>"
wait_for_pane '#{pane_title}' "$title - <Overflow>"
tmux_ send-keys -t vt BSpace BSpace
wait_for_pane '#{pane_title}' "$title"
tmux_ send-keys -t vt C-q
expect_restored 0

start "overwrite block"
tmux_ send-keys -t vt 1 2 3 Insert Home Right
wait_for "| OVR |"
tmux_ capture-pane -p -e -t vt | grep -qF $'[\e[7m1\e[' ||
    fail "no block in reverse video over the first digit"
wait_for_pane '#{cursor_flag}' 0
tmux_ send-keys -t vt 9
wait_for "[923 "
tmux_ send-keys -t vt C-q
expect_restored 0

start Tab
tmux_ send-keys -t vt 7 Tab
read -r hex_column hex_row < <(where "Hex :[7")
wait_for_pane '#{cursor_y}' "$hex_row"
x=$(pane '#{cursor_x}')
[ "$x" -gt $((hex_column + 5)) ] && [ "$x" -le $((hex_column + 6 + 14)) ] ||
    fail "the cursor is not in the hexadecimal field"
tmux_ send-keys -t vt BTab
read -r dec_column dec_row < <(where "Dec :[7")
wait_for_pane '#{cursor_y}' "$dec_row"
x=$(pane '#{cursor_x}')
[ "$x" -gt $((dec_column + 5)) ] && [ "$x" -le $((dec_column + 6 + 14)) ] ||
    fail "the cursor is not in the decimal field"
tmux_ send-keys -t vt C-q
expect_restored 0

start "an accelerator"
tmux_ send-keys -t vt 5 M-z
wait_for "[x] Zero filling"
wait_for "[00000000000000000000000000000101 "
tmux_ send-keys -t vt M-h
read -r hex_column hex_row < <(where "Hex :[00000005")
wait_for_pane '#{cursor_y}' "$hex_row"
tmux_ send-keys -t vt C-q
expect_restored 0

start "the drop-down list"
tmux_ send-keys -t vt 1 M-z M-f M-Down
wait_for "| 8 bit   |"
tmux_ send-keys -t vt Up Enter
wait_for "[ 16 bit v]"
wait_for "[0000000000000001 "
read -r list_column list_row < <(where "[ 16 bit")
click $((list_column + 3)) "$list_row"
wait_for "| 8 bit   |"
click $((list_column + 3)) $((list_row + 1))
wait_for "[ 8 bit  v]"
wait_for "[00000001 "
tmux_ send-keys -t vt C-q
expect_restored 0

start "a mouse click"
tmux_ send-keys -t vt 1 0 1
read -r check_column check_row < <(where "[ ] Topmost")
click $((check_column + 5)) "$check_row"
wait_for "[x] Topmost"
read -r mode_column mode_row < <(where "| INS |")
click $((mode_column + 2)) "$mode_row"
wait_for "| OVR |"
# In overwrite mode a click puts the block over the second digit, and a 0 replaces it.
read -r bin_column bin_row < <(where "Bin :[1100101 ")
click $((bin_column + 7)) "$bin_row"
tmux_ send-keys -t vt 0
wait_for "[1000101 "
wait_for "[69 "
tmux_ send-keys -t vt C-q
expect_restored 0

start "copy to the terminal's clipboard"
tmux_ set -s set-clipboard on
tmux_ send-keys -t vt 2 5 5 S-Home C-IC
wait_until buffer_is 255 || fail "Ctrl+Insert: tmux's buffer is not 255"
tmux_ send-keys -t vt End BSpace S-Left S-DC
wait_for "[2 "
wait_until buffer_is 5 || fail "Shift+Delete: tmux's buffer is not 5"
tmux_ send-keys -t vt C-q
expect_restored 0

# Bytes pasted into a field stay in it as text when they make no number, and the window shows
# them as text: neither a title sequence (OSC 2) nor a clipboard sequence (OSC 52) reaches tmux.
paste() {
    local hex
    hex=$(printf '\033[200~%s\033[201~' "$1" | od -An -tx1)
    # shellcheck disable=SC2086
    tmux_ send-keys -t vt -H $hex
}
start "a pasted clipboard sequence"
tmux_ set -s set-clipboard on
tmux_ send-keys -t vt M-f Up M-b
wait_for "[ 16 bit v]"
paste $'\033]52;c;UFdORUQ=\a11111111111111111'
wait_for "[?]52;c;UFdORUQ=?11111111111111111"
read -r bin_column bin_row < <(where "Bin :[?]52")
line=$(screen | sed -n "$((bin_row + 1))p")
[ "${line:$((bin_column + 41)):1}${line:$((bin_column + 47)):1}" = "]|" ] ||
    fail "the field's text moved its border and the frame"
tmux_ send-keys -t vt C-q
expect_restored 0
if tmux_ list-buffers -F '#{buffer_sample}' 2>/dev/null | grep -q PWNED; then
    fail "the pasted OSC 52 put PWNED on tmux's clipboard"
fi

# In a UTF-8 terminal the controls are shown as their Control Pictures.
start "a pasted clipboard sequence, in UTF-8" LC_ALL=C.UTF-8
tmux_ set -s set-clipboard on
tmux_ send-keys -t vt M-f Up M-b
paste $'\033]52;c;UFdORUQ=\a11111111111111111'
wait_for $'Bin :[\xe2\x90\x9b]52;c;UFdORUQ=\xe2\x90\x8711111111111111111  ]     \xe2\x94\x82'
tmux_ send-keys -t vt C-q
expect_restored 0
if tmux_ list-buffers -F '#{buffer_sample}' 2>/dev/null | grep -q PWNED; then
    fail "the pasted OSC 52 put PWNED on tmux's clipboard"
fi

start "a pasted title sequence"
tmux_ set -s set-clipboard on
tmux_ send-keys -t vt 9 9 9 9 9 9 9 9 9 9 9
wait_for_pane '#{pane_title}' "$title - <Overflow>"
tmux_ send-keys -t vt M-h
paste $'\033]2;X\aFFFFFFFF'
wait_for "Hex :[?]2;X?F3B9AC9F]"
wait_for_pane '#{pane_title}' "$title - <Overflow>"
# A copy of it goes to the terminal's clipboard as it is shown.
tmux_ send-keys -t vt Home S-Right S-Right S-Right S-Right S-Right S-Right C-IC
wait_until buffer_filled
buffer_is "?]2;X?" || fail "the copy on tmux's clipboard is not the text as shown: $(buffer)"
tmux_ send-keys -t vt C-q
expect_restored 0

start "too small a terminal"
tmux_ send-keys -t vt 4 2
wait_for "[101010 "
tmux_ resize-window -t vt -x 10 -y 5
wait_for "Need "
[ "$(screen | grep -c .)" = 1 ] || fail "the notice is not one line"
screen | awk 'length > 10 { exit 1 }' || fail "the notice is wider than the terminal"
tmux_ resize-window -t vt -x 80 -y 24
wait_for "[101010 "
screen | grep -qF "$title" || fail "the window is not back once it fits"
tmux_ send-keys -t vt C-q
expect_restored 0

start help PAGER="'tee $work/help.txt'"
tmux_ send-keys -t vt M-p
wait_for "Ctrl+Q closes the window"
wait_until test -s "$work/help.txt"
grep -q "^Zero filling and fixed-width editing" "$work/help.txt" || fail "the pager got no help text"
grep -q "<" "$work/help.txt" && grep -q "<p>\|<td>" "$work/help.txt" && fail "HTML tags in the help text"
awk 'length > 80 { exit 1 }' "$work/help.txt" || fail "a line of the help is wider than the 80 columns"
grep -q "^  Signed Hex    that signed number: a minus" "$work/help.txt" ||
    fail "the table of the fields is not filled to the width"
tmux_ send-keys -t vt C-q
expect_restored 0

start "help without a pager" PAGER=/nowhere/pager
tmux_ send-keys -t vt M-p
wait_for "Vantrel shows one whole number"
wait_for "q goes back to the window"
screen | grep -qF "Field         Shows" || fail "the table of the fields is not laid out"
tmux_ send-keys -t vt End
wait_for "Always on top"
tmux_ send-keys -t vt Home
wait_for "Vantrel shows one whole number"
tmux_ send-keys -t vt q
wait_for "Ctrl+Q closes the window"
screen | grep -qF "Vantrel shows" && fail "the help is still shown"
tmux_ send-keys -t vt C-q
expect_restored 0

# Job control: Ctrl+Z gives the terminal back to an interactive shell as it was, fg draws the
# window again and takes the keys again (Ctrl+Q included).
current="suspend and resume"
tmux_ kill-server 2>/dev/null
cases=$((cases + 1))
socket="vantrel-term-test-$$-$cases"
tmux_ new-session -d -s vt -x 80 -y 24 "env LC_ALL=C PS1='$ ' bash --norc --noprofile -i"
wait_for '$'
tmux_ send-keys -t vt "stty -g > $work/before; $program" Enter
wait_for "$title"
tmux_ send-keys -t vt 4 2
wait_for "[101010 "
tmux_ send-keys -t vt C-z
wait_for "Stopped"
[ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen while stopped"
[ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting still on while stopped"
tmux_ send-keys -t vt "stty -g > $work/stopped" Enter
wait_until test -s "$work/stopped"
cmp -s "$work/before" "$work/stopped" || fail "the shell did not get the terminal's modes back"
tmux_ send-keys -t vt clear Enter
tmux_ send-keys -t vt "fg; echo exit=\$?; stty -g > $work/after" Enter
wait_for "[101010 "
screen | grep -qF "$title" || fail "the window was not drawn again whole"
tmux_ send-keys -t vt 1
wait_for "[421 "
tmux_ send-keys -t vt C-q
expect_restored 0

# A dumb or unknown terminal: a clear refusal of the window, while one-shot conversion works.
for name in dumb no-such-terminal; do
    current="TERM=$name"
    tmux_ kill-server 2>/dev/null
    cases=$((cases + 1))
    socket="vantrel-term-test-$$-$cases"
    tmux_ new-session -d -s vt -x 80 -y 24 \
        "env LC_ALL=C TERM=$name sh -c '$program; echo exit=\$?; $program --bits 8 -- -5; sleep 600'"
    wait_for "exit=1"
    wait_for "the window needs a terminal"
    wait_for "signed bin    -101"
done

# The signals that end the program, the fatal ones among them: the terminal is put back.
for signal in INT:130 TERM:143 HUP:129 QUIT:131 ABRT:134 SEGV:139 USR1:138; do
    start "SIG${signal%%:*}"
    tmux_ send-keys -t vt 4 2
    wait_for "[101010 "
    kill -"${signal%%:*}" "$(cat "$work/pid")"
    expect_restored "${signal##*:}"
done

if [ "$failures" -ne 0 ]; then
    echo "tmux tests: $failures failed"
    exit 1
fi
echo "tmux tests: all passed"
