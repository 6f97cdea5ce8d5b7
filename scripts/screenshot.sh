#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Makes the README's pictures of the main window: the real program on a
# virtual X server with a small window manager, cut out of a whole-screen shot
# with its frame and title bar; once as it opens, and once with the flywheel
# panel slid in and its check run.
# Usage: scripts/screenshot.sh [PATH-TO-boltcheck-desktop [OUTPUT.png [FLYWHEEL-OUTPUT.png]]]
# Defaults: build/window/boltcheck-desktop, docs/screenshot-main.png and
# docs/screenshot-flywheel.png.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build/window/boltcheck-desktop}
output=${2:-$repo/docs/screenshot-main.png}
flywheel_output=${3:-$repo/docs/screenshot-flywheel.png}
[[ -x $program ]] || { echo "no program at $program; build it first" >&2; exit 1; }

# shellcheck source=tests/e2e/x_session.sh
source "$repo/tests/e2e/x_session.sh"
x_session_open "$program"
# The pointer out of the way, so that no hint and no hover shows.
xdotool mousemove 1000 750
sleep 1

read -r left right top bottom < <(xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r width height < <(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# Cuts the window with its frame out of a whole-screen shot.
shoot_window() {
    x_session_screenshot "$X_SESSION_TMP/screen.png"
    mkdir -p "$(dirname "$1")"
    convert "$X_SESSION_TMP/screen.png" \
        -crop "$((width + left + right))x$((height + top + bottom))+$((CLIENT_X - left))+$((CLIENT_Y - top))" \
        +repage -strip "$1"
    echo "wrote $1"
}

shoot_window "$output"

# The slide tab at the left edge, then, once the panel is in, its check button.
xdotool mousemove --window "$MAIN_WINDOW" 4 170 click 1
sleep 5
xdotool mousemove --window "$MAIN_WINDOW" 356 307 click 1
xdotool mousemove 1000 750
sleep 1
shoot_window "$flywheel_output"
