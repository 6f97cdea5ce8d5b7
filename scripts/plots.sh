#!/usr/bin/env bash
# Draws the README's two plots of the reference engine into docs/: the
# connecting-rod factor against the rated speed, and the map of the factor over
# rated speed and crank radius, as `boltcheck sweep --plot` draws them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target boltcheck boltcheck-render
export XDG_RUNTIME_DIR=$runtime
"$build/cli/boltcheck" sweep conrod --vary n=2000:6000 --plot "$root/docs/plot-speed.png"
"$build/cli/boltcheck" sweep conrod --vary n=2000:6000:161 --vary r=40:70:121 \
    --plot "$root/docs/plot-map.png"
echo "wrote $root/docs/plot-speed.png and $root/docs/plot-map.png"
