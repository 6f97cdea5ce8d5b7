#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: a field
# emptied by typing makes the check fail with the standard error box, captioned
# with the application title; the result panel stays as it was, hidden or
# showing the earlier verdict, and the field keeps what was typed.
# Usage: fault_box_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"
shots=$X_SESSION_TMP
money_green="192,220,192"
application_title="螺栓强度校核 [根据Velkaro柴油机设计计算]"

# Dark pixels inside Edit1 (128,23 40x19), within its one-pixel border: its text.
edit1_inked() { x_session_count_pixels "$1" 130 25 36 15 'r<0.6 && g<0.6 && b<0.6'; }
# At start the default is selected: the selection's blue behind it.
edit1_selected() { x_session_count_pixels "$1" 130 25 36 15 'b>0.6 && r<0.4'; }
edit1_shows_text() { (($(edit1_inked "$1") + $(edit1_selected "$1") > 0)); }
edit1_empty() { (($(edit1_inked "$1") == 0)); }
# A plain point of the result panel's face (71,108 329x65).
panel_green() { [[ $(x_session_client_pixel "$1" 131 163) == "$money_green" ]]; }

# Runs a check by clicking at (x, y), expects the error box, and closes it with Enter.
check_fails_with_error_box() {
    x_session_click "$1" "$2"
    local box caption
    box=$(x_session_wait_other_window 5)
    [[ -n $box ]] || x_session_fail "no error box after the click at $1,$2"
    caption=$(x_session_title "$box")
    [[ $caption == "$application_title" ]] || x_session_fail "error box caption '$caption'"
    xdotool key Return
    x_session_wait_only_main_window 5 || x_session_fail "the error box did not close on Enter"
}

x_session_wait_screen 5 "$shots/start.png" edit1_shows_text || x_session_fail "Edit1 shows no default"

# Empty Edit1 by typing: click into it, select all, delete.
x_session_click 148 32
xdotool key ctrl+a BackSpace
x_session_wait_screen 5 "$shots/emptied.png" edit1_empty || x_session_fail "Edit1 was not emptied"
check_fails_with_error_box 132 317
sleep 0.3
x_session_screenshot "$shots/fault.png"
panel_green "$shots/fault.png" && x_session_fail "a result panel appeared after the fault"
edit1_empty "$shots/fault.png" || x_session_fail "Edit1 is not empty any more"
x_session_pass "an empty Edit1 gives the error box captioned with the application title, and no result"

# Open the panel with the cylinder-head check, then fail the connecting-rod check again.
x_session_click 359 154
x_session_wait_screen 5 "$shots/head.png" panel_green || x_session_fail "Button2 showed no result panel"
check_fails_with_error_box 132 317
sleep 0.3
x_session_screenshot "$shots/fault-over-open-panel.png"
panel_green "$shots/fault-over-open-panel.png" || x_session_fail "the fault closed the open result panel"
x_session_pass "a fault leaves the open result panel showing"

x_session_summary
