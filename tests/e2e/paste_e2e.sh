#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: a cell
# copied from a spreadsheet ("62600" and a line break) pasted into the
# connecting-rod proof load with Ctrl+V lands without its line break, and the
# check is safe instead of failing on the field; the same through the middle
# button from the X selection. The texts are read back through the clipboard,
# as a user would copy them.
# Usage: paste_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
command -v xclip >/dev/null || { echo "FAIL: xclip is not installed" >&2; exit 1; }
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"
shots=$X_SESSION_TMP
money_green="192,220,192"

# Centres of Edit10 (128,282 40x19), Button1 (64,305 137x24) and, on the result
# panel (71,108), Edit11 (159,37 28x19); client coordinates.
edit10=(148 291)
button1=(132 317)
edit11=(244 154)

expect() { # what, actual, expected
    [[ $2 == "$3" ]] || x_session_fail "$1: got '$2', expected '$3'"
    x_session_pass "$1"
}

# The whole text of the box at ($1, $2), line breaks and all, as od writes its
# characters: click it, select all, copy, read the clipboard once the copy has
# replaced the marker put there first.
box_characters() {
    x_session_own_selection clipboard 'not copied'
    x_session_click "$1" "$2"
    xdotool key ctrl+a ctrl+c
    x_session_wait_for 5 bash -c '[[ $(xclip -o -selection clipboard) != "not copied" ]]' ||
        x_session_fail "nothing was copied from the box at $1,$2"
    xclip -o -selection clipboard | od -An -c | tr -s ' ' | sed 's/^ //; s/ $//'
}

panel_green() { [[ $(x_session_client_pixel "$1" 91 153) == "$money_green" ]]; }

# Runs the connecting-rod check; fails when a box (the error box) comes up
# instead of the result panel.
check_is_safe_with_torque() {
    x_session_click "${button1[@]}"
    x_session_wait_screen 5 "$shots/$2.png" panel_green ||
        x_session_fail "no result panel after the check: $(x_session_title "$(x_session_wait_other_window 1)")"
    [[ -z $(x_session_wait_other_window 1) ]] || x_session_fail "a box came up beside the result"
    # A safe joint has its torque written; the read-only box copies it.
    expect "$2: the torque of a safe joint" "$(box_characters "${edit11[@]}")" "$1"
}

# A spreadsheet cell on the clipboard, pasted over the whole field with Ctrl+V.
x_session_own_selection clipboard '62600\n'
x_session_click "${edit10[@]}"
xdotool key ctrl+a ctrl+v
expect "Ctrl+V takes the cell without its line break" "$(box_characters "${edit10[@]}")" "6 2 6 0 0"
check_is_safe_with_torque "1 0 5" ctrl-v

# The X selection, pasted with the middle button into the emptied field.
x_session_click "${edit10[@]}"
xdotool key ctrl+a BackSpace
x_session_own_selection primary '70000\r\n'
xdotool mousemove --window "$MAIN_WINDOW" "${edit10[@]}" click 2
expect "the middle button takes the selection without its line break" \
    "$(box_characters "${edit10[@]}")" "7 0 0 0 0"
check_is_safe_with_torque "1 1 8" middle-button

x_session_summary
