#!/usr/bin/env bash
# The real program under a window manager, used from the keyboard: the border
# offers move, minimise and close only; the flywheel panel opens and closes on
# F9 (ignored while it slides); the focus never stays in a field the open panel
# covers; and closing the main window ends the program even while the box that
# rejects a typed required factor, which has no owner, is still up.
# Usage: window_manager_e2e.sh PATH-TO-boltcheck-desktop
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
# shellcheck source=tests/e2e/x_session.sh
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"
shots=$X_SESSION_TMP

# The Motif hints: flags, functions, decorations. Functions 0x2 resize, 0x10 maximise.
read -r _ functions decorations _ < <(xprop -id "$MAIN_WINDOW" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
((functions & 0x2)) && x_session_fail "the border advertises resizing (functions $functions)"
((functions & 0x10)) && x_session_fail "the border advertises maximising (functions $functions)"
((functions & 0x4 && functions & 0x8 && functions & 0x20)) ||
    x_session_fail "the border does not offer move, minimise and close (functions $functions)"
((decorations & 0x40)) && x_session_fail "the border asks for a maximise button (decorations $decorations)"
allowed=$(xprop -id "$MAIN_WINDOW" _NET_WM_ALLOWED_ACTIONS)
[[ $allowed == *MAXIMIZE* || $allowed == *_RESIZE* ]] &&
    x_session_fail "the window manager allows: $allowed"
x_session_pass "the border offers move, minimise and close, and neither resizing nor maximising"

# A selected field shows the selection's blue behind its text.
selected() { # screenshot, x, y of an edit box in client coordinates
    (($(x_session_count_pixels "$1" $(($2 + 2)) $(($3 + 2)) 36 15 'b>0.6 && r<0.4 && g<0.7') > 20))
}
edit5_selected() { selected "$1" 128 138; }
# Edit23 on the open panel: the panel's 8,7 plus the field's 142,97.
edit23_selected() { selected "$1" 150 104; }
red='r>0.7 && g<0.4 && b<0.4'
# The flange sketch's red hatching where the open panel puts it, and none left
# of it, where the sketch passes while the panel is still sliding in.
panel_open() {
    (($(x_session_count_pixels "$1" 229 43 204 221 "$red") > 200)) &&
        (($(x_session_count_pixels "$1" 120 43 105 221 "$red") == 0))
}
panel_gone() { (($(x_session_count_pixels "$1" 229 43 204 221 "$red") == 0)); }

# Into Edit5 with the mouse, then F9: the panel slides in and takes the focus.
x_session_click 148 147
xdotool key F9
sleep 1
x_session_screenshot "$shots/sliding.png"
panel_open "$shots/sliding.png" && x_session_fail "the panel was open at once"
# A second F9 while it slides is ignored: it still arrives in its own time.
xdotool key F9
x_session_wait_screen 10 "$shots/open.png" panel_open || x_session_fail "F9 did not open the panel"
sleep 0.5
x_session_screenshot "$shots/open.png"
panel_open "$shots/open.png" || x_session_fail "the F9 pressed mid-slide turned the panel back"
x_session_pass "F9 slides the flywheel panel in, and an F9 during the slide is ignored"
edit23_selected "$shots/open.png" || x_session_fail "the focus is not in Edit23 on the open panel"
x_session_pass "opening the panel from Edit5 puts the focus in Edit23"

xdotool key F9
x_session_wait_screen 10 "$shots/closed.png" panel_gone || x_session_fail "F9 did not close the panel"
x_session_wait_screen 5 "$shots/closed.png" edit5_selected ||
    x_session_fail "the focus did not come back to Edit5"
x_session_pass "F9 closes the panel, and the focus goes back to Edit5"

# The cylinder-head check with 5 bolts asks for the required factor; a text
# that is no number brings up the rejection box, which has no owner.
x_session_click 369 75
xdotool key ctrl+a type 5
x_session_click 359 154
box=$(x_session_wait_other_window 5)
[[ -n $box ]] || x_session_fail "no input box for the required factor"
xdotool type x
xdotool key Return
rejection=$(x_session_wait_window_titled 5 "注意:")
[[ -n $rejection ]] || x_session_fail "the rejection box did not come up"
read -r _ functions _ < <(xprop -id "$rejection" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
((functions & 0x2 || functions & 0x8 || functions & 0x10)) &&
    x_session_fail "the rejection box offers resizing, minimising or maximising (functions $functions)"
x_session_pass "the rejection box is a dialog: no resizing, minimising or maximising"

xdotool windowactivate --sync "$MAIN_WINDOW"
xdotool key alt+F4
ended=""
for _ in $(seq 10); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        ended=yes
        break
    fi
    sleep 0.1
done
[[ -n $ended ]] || x_session_fail "the program still runs a second after Alt+F4 on the main window"
status=0
wait "$APP_PID" || status=$?
((status == 0)) || x_session_fail "the program ended with exit code $status"
x_session_pass "Alt+F4 on the main window ends the program with exit code 0 while the rejection box is up"

x_session_summary
