#!/usr/bin/env bash
# The real program under a virtual X server with a window manager, by keys
# alone: Shift+F10 in the first field opens its menu, whose item 保存计算报告…
# opens the save dialog, and the report is written; the Menu key on a check
# button opens the window's own menu in the middle of the button, one menu and
# no other; Ctrl+O and Ctrl+S open the design's dialogs.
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
# The window's three items end the menu, the report's first: Up from the top
# wraps to the last.
xdotool key Up Up Up Return
x_session_dialog "保存计算报告" >/dev/null
x_session_pass "Shift+F10 in Edit1 and its item 保存计算报告… open the report's save dialog"

xdotool key ctrl+a
xdotool type --delay 10 "$work/by-keys.pdf"
xdotool key Return
x_session_dialog "注意：" >/dev/null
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
x_session_dialog "保存计算报告" >/dev/null
xdotool key Escape
x_session_wait_only_main_window 5 || x_session_fail "the save dialog did not close on Esc"
x_session_pass "the Menu key on Button1 opens the window's own menu there, one menu only"

for key in "ctrl+o 打开设计" "ctrl+s 保存设计"; do
    read -r keys title <<<"$key"
    xdotool key "$keys"
    x_session_dialog "$title" >/dev/null
    xdotool key Escape
    x_session_wait_only_main_window 5 || x_session_fail "the dialog $title did not close on Esc"
    x_session_pass "$keys opens the dialog $title"
done

x_session_summary
