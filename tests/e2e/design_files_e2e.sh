#!/usr/bin/env bash
# The real program under a virtual X server with a window manager: started
# with a design file, it shows that file's texts; 保存设计… in the background's
# menu saves through the real save dialog; after a field is changed, 打开设计…
# through the real open dialog brings the saved text back; a file that does
# not read shows the error box over the reference engine's texts.
# Usage: design_files_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
command -v xclip >/dev/null || { echo "FAIL: xclip is not installed" >&2; exit 1; }
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
trap x_session_stop EXIT
x_session_start openbox
work=$X_SESSION_TMP
cat >"$work/start.boltcheck.toml" <<'DESIGN'
format = "boltcheck-design"
version = 1
[fields]
Edit1 = "3500"
DESIGN
x_session_launch "$program" "$work/start.boltcheck.toml"

# Centre of Edit1 (128,23 40x19), client coordinates.
edit1=(148 32)

expect() { # what, actual, expected
    [[ $2 == "$3" ]] || x_session_fail "$1: got '$2', expected '$3'"
    x_session_pass "$1"
}

# Right-clicks the bare strip below the connecting-rod frame and chooses the
# menu's item number $1 with the keyboard.
choose_menu_item() {
    xdotool mousemove --window "$MAIN_WINDOW" 150 337 click 3
    [[ -n $(x_session_wait_other_window 5) ]] || x_session_fail "no menu after a right-click on the background"
    local downs=()
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    xdotool key "${downs[@]}" Return
}

# Waits for the file dialog titled $1 to take the keyboard and types the path $2 into it.
answer_file_dialog() {
    x_session_dialog "$1" >/dev/null
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    x_session_wait_only_main_window 5 || x_session_fail "the dialog $1 stayed open"
}

expect "started with a design file, Edit1 shows its text" "$(x_session_box_text "${edit1[@]}")" "3500"

# 保存计算报告… comes first, then 打开设计… and 保存设计….
saved=$work/saved.boltcheck.toml
choose_menu_item 3
answer_file_dialog "保存设计" "$saved"
x_session_wait_for 5 test -s "$saved" || x_session_fail "no design was saved"
grep -qx 'Edit1 = "3500"  # 标定转速, n, rpm' "$saved" || x_session_fail "the saved design lacks Edit1: $(head -8 "$saved")"
x_session_pass "保存设计… saves the window's texts through the save dialog"

x_session_click "${edit1[@]}"
xdotool key ctrl+a
xdotool type --delay 10 "4000"
expect "Edit1 typed over" "$(x_session_box_text "${edit1[@]}")" "4000"

choose_menu_item 2
answer_file_dialog "打开设计" "$saved"
expect "打开设计… brings the saved Edit1 back" "$(x_session_box_text "${edit1[@]}")" "3500"

# A file that does not read: the window opens with the reference engine's
# texts and the error box over it.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
printf 'format = "boltcheck-design"\nversion = 2\n' >"$work/newer.boltcheck.toml"
x_session_launch "$program" "$work/newer.boltcheck.toml"
box=$(x_session_wait_window_titled 5 "螺栓强度校核 [根据Velkaro柴油机设计计算]")
[[ -n $box ]] || x_session_fail "no error box for a design that does not read"
x_session_wait_for 5 bash -c "[[ \$(xdotool getactivewindow) == $box ]]" ||
    x_session_fail "the error box did not take the keyboard"
xdotool key Return
x_session_wait_only_main_window 5 || x_session_fail "the error box stayed open"
expect "a design that does not read leaves Edit1 at the reference engine's text" \
    "$(x_session_box_text "${edit1[@]}")" "3200"

x_session_summary
