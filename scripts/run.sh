#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Builds the programs (the window, the command line and its drawing helper)
# and starts the window; the tests and their libraries are left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target boltcheck boltcheck-desktop boltcheck-render
exec "$build/window/boltcheck-desktop" "$@"
