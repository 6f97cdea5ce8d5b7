#!/usr/bin/env bash
# Makes the README's picture of the main window: the real program on a
# virtual X server with a small window manager, as it opens, cut out of a
# whole-screen shot with its frame and title bar.
# Usage: scripts/screenshot.sh [PATH-TO-boltcheck-desktop [OUTPUT.png]]
# Defaults: build/window/boltcheck-desktop and docs/screenshot-main.png.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build/window/boltcheck-desktop}
output=${2:-$repo/docs/screenshot-main.png}
[[ -x $program ]] || { echo "no program at $program; build it first" >&2; exit 1; }

source "$repo/tests/e2e/x_session.sh"
trap x_session_stop EXIT
x_session_start openbox
x_session_launch "$program"
# The pointer out of the way, so that no hint and no hover shows.
xdotool mousemove 1000 750
sleep 0.5

read -r left right top bottom < <(xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r width height < <(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
x_session_screenshot "$X_SESSION_TMP/screen.png"
mkdir -p "$(dirname "$output")"
convert "$X_SESSION_TMP/screen.png" \
    -crop "$((width + left + right))x$((height + top + bottom))+$((CLIENT_X - left))+$((CLIENT_Y - top))" \
    +repage -strip "$output"
echo "wrote $output"
