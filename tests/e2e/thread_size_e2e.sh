#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: a right
# click on the connecting-rod proof load opens its edit menu with
# 按螺纹规格填入… below it, above the window's own items; its dialog, driven from the keyboard, writes the
# group's diameter and proof load on Enter and nothing on Esc. The texts are
# read back through the clipboard, as a user would copy them.
# Usage: thread_size_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
command -v xclip >/dev/null || { echo "FAIL: xclip is not installed" >&2; exit 1; }
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"

# Centres of Edit9 (128,253 40x19) and Edit10 (128,282 40x19), client coordinates.
edit9=(148 262)
edit10=(148 291)

expect() { # what, actual, expected
    [[ $2 == "$3" ]] || x_session_fail "$1: got '$2', expected '$3'"
    echo "ok: $1"
}

# Opens the dialog from the proof load's context menu, types $1 into the thread
# list and $2 into the class list, and answers with the key $3.
fill_from_dialog() {
    xdotool mousemove --window "$MAIN_WINDOW" "${edit10[@]}" click 3
    sleep 0.5
    # The catalogue entry comes just before the window's three items, which end the menu.
    xdotool key Up Up Up Up Return
    local dialog
    dialog=$(x_session_wait_other_window 5)
    [[ -n $dialog ]] || x_session_fail "no dialog after the menu entry"
    expect "dialog title" "$(x_session_title "$dialog")" "按螺纹规格填入"
    xdotool type --delay 60 "$1"
    xdotool key Tab
    xdotool type --delay 60 "$2"
    sleep 0.3
    xdotool key "$3"
    x_session_wait_only_main_window 5 || x_session_fail "the dialog did not close on $3"
}

expect "Edit10 at the start" "$(x_session_box_text "${edit10[@]}")" "76400"
fill_from_dialog M16 8.8 Return
expect "Edit9 after OK" "$(x_session_box_text "${edit9[@]}")" "16"
expect "Edit10 after OK" "$(x_session_box_text "${edit10[@]}")" "91000"
fill_from_dialog M20 12.9 Escape
expect "Edit9 after Esc" "$(x_session_box_text "${edit9[@]}")" "16"
expect "Edit10 after Esc" "$(x_session_box_text "${edit10[@]}")" "91000"

echo "1 passed, 0 failed"
