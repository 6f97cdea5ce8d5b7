#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: its names in
# the title bar and the task list, its place on the screen, and the result
# panel that a click on the connecting-rod button, and Enter on the last field
# of the group, bring up money green at its place; X and a double-click close it.
# Usage: result_panel_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"
shots=$X_SESSION_TMP

expect() { # what, actual, expected
    [[ $2 == "$3" ]] || x_session_fail "$1: got '$2', expected '$3'"
    x_session_pass "$1"
}

expect "title bar" "$(x_session_title "$MAIN_WINDOW")" "螺栓强度校核"
task_list=$(xprop -id "$MAIN_WINDOW" _NET_WM_ICON_NAME | sed 's/^[^"]*"//; s/"$//')
expect "task-list name" "$task_list" "螺栓强度校核 [根据Velkaro柴油机设计计算]"

# The frame opens at the designed place; the client area has the designed size.
read -r left _ top _ < <(xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
expect "frame position" "$((CLIENT_X - left)),$((CLIENT_Y - top))" "255,147"
size=$(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
expect "client size" "$size" "448x339"

money_green="192,220,192"
# Two plain points of the result panel's face (71,108 329x65), away from its text.
panel_face=("91 153" "131 163")
panel_green() {
    local point x y
    for point in "${panel_face[@]}"; do
        read -r x y <<<"$point"
        [[ $(x_session_client_pixel "$1" "$x" "$y") == "$money_green" ]] || return 1
    done
}
panel_absent() {
    local point x y
    for point in "${panel_face[@]}"; do
        read -r x y <<<"$point"
        [[ $(x_session_client_pixel "$1" "$x" "$y") != "$money_green" ]] || return 1
    done
}
# The first field shows its default, selected: the window has been drawn.
drawn() { (($(x_session_count_pixels "$1" 130 25 36 15 '(r<0.6 && g<0.6 && b<0.6) || (b>0.6 && r<0.4)') > 0)); }

x_session_wait_screen 5 "$shots/start.png" drawn || x_session_fail "the window was not drawn"
panel_absent "$shots/start.png" || x_session_fail "a result panel shows at start"
x_session_pass "no result panel at start"

# Button1 "连杆螺栓校核" at 64,305 137x24.
x_session_click 132 317
x_session_wait_screen 5 "$shots/conrod.png" panel_green ||
    x_session_fail "Button1 did not show the green result panel"
# The verdict line Label21 (panel 8,10 313x20) is written in red.
red=$(x_session_count_pixels "$shots/conrod.png" 79 118 313 20 'r>0.7 && g<0.45 && b<0.45')
((red > 20)) || x_session_fail "no red verdict line ($red red pixels)"
# The X (panel 303,40 22x21) is blue.
blue=$(x_session_count_pixels "$shots/conrod.png" 374 148 22 21 'b>0.6 && r<0.4 && g<0.4')
((blue > 3)) || x_session_fail "the X is not blue ($blue blue pixels)"
x_session_pass "Button1 shows the green result panel with a red verdict and a blue X"

# A click on X closes it.
x_session_click 385 158
x_session_wait_screen 5 "$shots/closed.png" panel_absent || x_session_fail "X left the panel open"
x_session_pass "X closes the result panel"

# Enter through the end of the group: Edit10 (128,282 40x19), then Button1.
x_session_click 148 291
xdotool key Return
xdotool key Return
x_session_wait_screen 5 "$shots/enter.png" panel_green ||
    x_session_fail "Enter, Enter from Edit10 did not run the check"
x_session_pass "Enter, Enter from Edit10 runs the check"

# A double-click on the panel's face closes it.
xdotool mousemove --window "$MAIN_WINDOW" 131 163 click --repeat 2 --delay 80 1
x_session_wait_screen 5 "$shots/double-click.png" panel_absent ||
    x_session_fail "a double-click left the panel open"
x_session_pass "a double-click closes the result panel"

x_session_summary
