#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ -f "$root/window/CMakeLists.txt" ]]; then
    cmake --build "$build" --target boltcheck boltcheck-desktop
    exec "$build/window/boltcheck-desktop" "$@"
fi
# Until the desktop program is there, its command-line companion runs the four checks.
cmake --build "$build" --target boltcheck
for check in conrod head "main-bearing --confirm yes" flywheel; do
    # shellcheck disable=SC2086
    "$build/cli/boltcheck" $check || true
    echo
done
