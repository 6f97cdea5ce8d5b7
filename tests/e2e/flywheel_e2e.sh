#!/usr/bin/env bash
# End to end: the flywheel panel as a user meets it. The slide tab turns red
# under the pointer, a click slides the panel in over the groups, and its
# check button shows the flywheel verdict in the green result panel above it.
set -euo pipefail
program=${1:?usage: $0 path-to-boltcheck-desktop}
source "$(dirname "$0")/x_session.sh"
x_session_open "$program"
shots=$X_SESSION_TMP

# The tab fills the 8-pixel margin left of the connecting-rod frame.
tab_caption() { # screenshot, colour test
    (($(x_session_count_pixels "$1" 0 150 8 40 "$2") > 3))
}
blue_caption() { tab_caption "$1" 'b>0.7 && r<0.3 && g<0.3'; }
red_caption() { tab_caption "$1" 'r>0.7 && g<0.3 && b<0.3'; }
# The flange sketch's red hatching where the open panel puts it (the cylinder-
# head and main-bearing groups have no red there), and none left of it, where
# the sketch passes while the panel is still sliding in.
red='r>0.7 && g<0.4 && b<0.4'
sketch_in_place() {
    (($(x_session_count_pixels "$1" 229 43 204 221 "$red") > 200)) &&
        (($(x_session_count_pixels "$1" 120 43 105 221 "$red") == 0))
}
money_green="192,220,192"
result_panel_green() {
    [[ $(x_session_client_pixel "$1" 91 153) == "$money_green" ]] &&
        [[ $(x_session_client_pixel "$1" 131 163) == "$money_green" ]]
}

xdotool mousemove 1000 750
x_session_wait_screen 5 "$shots/start.png" blue_caption || x_session_fail "the tab's '>' is not blue"
sketch_in_place "$shots/start.png" && x_session_fail "the flywheel panel shows before its slide"
x_session_pass "the slide tab shows a blue caption and the flywheel panel is out of sight"

xdotool mousemove --window "$MAIN_WINDOW" 4 170
x_session_wait_screen 5 "$shots/hover.png" red_caption || x_session_fail "the tab's caption did not turn red"
x_session_pass "the pointer on the tab turns its caption red"

xdotool click 1
# The slide takes about 4.5 s: 227 ticks of 20 ms.
x_session_wait_screen 10 "$shots/slid-in.png" sketch_in_place ||
    x_session_fail "the flywheel panel did not slide in"
sleep 0.5
x_session_pass "a click on the tab slides the flywheel panel in"

x_session_click 356 307
x_session_wait_screen 5 "$shots/flywheel-result.png" result_panel_green ||
    x_session_fail "Button4 showed no result panel above the flywheel panel"
verdict=$(x_session_count_pixels "$shots/flywheel-result.png" 79 118 313 20 'r>0.7 && g<0.45 && b<0.45')
((verdict > 20)) || x_session_fail "no red verdict line ($verdict red pixels)"
x_session_pass "Button4 shows the flywheel verdict in the green result panel above the flywheel panel"

xdotool mousemove 1000 750
x_session_wait_screen 5 "$shots/left.png" blue_caption || x_session_fail "the tab's caption did not turn blue again"
x_session_pass "the pointer off the tab turns its caption blue again"

x_session_summary
