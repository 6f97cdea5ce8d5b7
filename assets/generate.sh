#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Rebuilds the drawing program and redraws the pictures in this folder:
# the flange sketch, the application icon (from app_icon.svg: icons/*.png for
# the menus, app_icon.png for the window) and the about picture.
# Needs qt6-svg-dev besides what the program's build needs.
# The texts are drawn in the CJK font the program's window uses
# (fonts-wqy-microhei), so the pictures come out the same where it is installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$here/generate" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
QT_QPA_PLATFORM=offscreen "$build/boltcheck-assets" "$here"
echo "redrawn: $here/flange_sketch.png $here/app_icon.png $here/icons/*.png $here/about.jpg"
