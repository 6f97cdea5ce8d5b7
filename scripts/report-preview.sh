#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Writes the calculation report of the reference engine as PDF and renders its
# first page to docs/report-page1.png, to look at and to show in the README.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/scripts/install-deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target boltcheck
"$build/cli/boltcheck" report --confirm yes --out "$work/report.pdf"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$work/report.pdf" "$root/docs/report-page1"
echo "wrote $root/docs/report-page1.png"
