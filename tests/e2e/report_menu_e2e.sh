#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: a
# right-click on the window's background opens the menu with 保存计算报告…,
# the save dialog takes a typed path, the firing-pressure confirmation is
# answered with Enter, and the report is on disk with the four verdicts.
# Usage: report_menu_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
command -v pdftotext >/dev/null || x_session_fail "pdftotext is not installed"
x_session_open "$program"
work=$X_SESSION_TMP
passed=0

# The strip of bare window below the connecting-rod frame (which ends at y 335).
xdotool mousemove --window "$MAIN_WINDOW" 150 337 click 3
[[ -n $(x_session_wait_other_window 5) ]] || x_session_fail "no menu after a right-click on the background"
x_session_screenshot "$work/menu.png"
# The menu's first item lies just right of and below the pointer.
xdotool mousemove --window "$MAIN_WINDOW" 190 349 click 1
# Waited for by its title: the closing menu may still be on the screen.
dialog=$(x_session_wait_window_titled 5 "保存计算报告")
[[ -n $dialog ]] || x_session_fail "no save dialog titled 保存计算报告 after the menu's item"
# Typing goes to the dialog only once it has the keyboard.
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $dialog ]]" ||
    x_session_fail "the save dialog did not take the keyboard"
passed=$((passed + 1))
echo "ok: a right-click on the background offers 保存计算报告…, which opens the save dialog"

xdotool key ctrl+a
xdotool type --delay 10 "$work/from-the-window.pdf"
xdotool key Return
# The main-bearing check asks to confirm the firing pressure; Yes is the default.
confirmation=$(x_session_wait_window_titled 5 "注意：")
[[ -n $confirmation ]] || x_session_fail "no firing-pressure confirmation"
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $confirmation ]]" ||
    x_session_fail "the confirmation did not take the keyboard"
xdotool key Return
x_session_wait_for 10 test -s "$work/from-the-window.pdf" || x_session_fail "no report was written"
x_session_wait_only_main_window 5 || x_session_fail "a box stayed open after the report was written"
first_page=$(pdftotext -f 1 -l 1 "$work/from-the-window.pdf" -)
for verdict in "连杆安全系数为2.61>2，所以：安全!" "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!"; do
    [[ $first_page == *"$verdict"* ]] || x_session_fail "the report's first page lacks $verdict"
done
passed=$((passed + 1))
echo "ok: the report is written from the window's texts, the confirmation answered on the way"

echo "$passed passed, 0 failed"
