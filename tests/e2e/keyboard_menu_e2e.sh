#!/usr/bin/env bash
# The real program under a virtual X server with a window manager, by keys
# alone: Shift+F10 in the first field opens its menu, whose last item
# 保存计算报告… opens the save dialog, and the report is written; the Menu key
# on a check button opens the window's own menu in the middle of the button,
# one menu and no other.
# Usage: keyboard_menu_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
command -v pdftotext >/dev/null || x_session_fail "pdftotext is not installed"
x_session_open "$program"
work=$X_SESSION_TMP

# Waits for the one menu the key opened; fails when none, or more than one, is up.
one_menu() {
    local menu
    menu=$(x_session_wait_other_window 5)
    [[ -n $menu ]] || x_session_fail "no menu after $1"
    sleep 0.3
    (($(x_session_other_windows | wc -l) == 1)) || x_session_fail "more than one window after $1"
    echo "$menu"
}

# The window has the keyboard at start, in Edit1.
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $MAIN_WINDOW ]]" ||
    x_session_fail "the main window did not take the keyboard"
xdotool key shift+F10
one_menu Shift+F10 >/dev/null
# Up from the top wraps to the last item, the window's own.
xdotool key Up Return
dialog=$(x_session_wait_window_titled 5 "保存计算报告")
[[ -n $dialog ]] || x_session_fail "no save dialog titled 保存计算报告 after the menu's last item"
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $dialog ]]" ||
    x_session_fail "the save dialog did not take the keyboard"
x_session_pass "Shift+F10 in Edit1 and its last item open the report's save dialog"

xdotool key ctrl+a
xdotool type --delay 10 "$work/by-keys.pdf"
xdotool key Return
confirmation=$(x_session_wait_window_titled 5 "注意：")
[[ -n $confirmation ]] || x_session_fail "no firing-pressure confirmation"
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $confirmation ]]" ||
    x_session_fail "the confirmation did not take the keyboard"
xdotool key Return
x_session_wait_for 10 test -s "$work/by-keys.pdf" || x_session_fail "no report was written"
x_session_wait_only_main_window 5 || x_session_fail "a box stayed open after the report was written"
[[ $(pdftotext -f 1 -l 1 "$work/by-keys.pdf" -) == *"连杆安全系数为2.61>2，所以：安全!"* ]] ||
    x_session_fail "the report lacks the connecting-rod verdict"
x_session_pass "the report is written, all by keys"

# Enter in Edit10 (128,282 40x19) goes on to Button1 (64,305 137x24).
x_session_click 148 291
xdotool key Return
xdotool key Menu
menu=$(one_menu "the Menu key")
# In the middle of the button, where a menu asked for by key opens.
read -r menu_x menu_y < <(x_session_client_origin "$menu")
((menu_x - CLIENT_X >= 131 && menu_x - CLIENT_X <= 133 &&
    menu_y - CLIENT_Y >= 316 && menu_y - CLIENT_Y <= 318)) ||
    x_session_fail "the menu opened at $((menu_x - CLIENT_X)),$((menu_y - CLIENT_Y)), not in the middle of Button1"
xdotool key Down Return
dialog=$(x_session_wait_window_titled 5 "保存计算报告")
[[ -n $dialog ]] || x_session_fail "no save dialog after the Menu key's item"
xdotool key Escape
x_session_wait_only_main_window 5 || x_session_fail "the save dialog did not close on Esc"
x_session_pass "the Menu key on Button1 opens the window's own menu there, one menu only"

x_session_summary
