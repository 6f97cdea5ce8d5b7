#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Writes the calculation report of the reference engine as PDF and renders two
# of its pages for the README: the first page with the summary of the four
# joints (docs/report-page1.png) and the flywheel joint's page with its flange
# sketch (docs/report-flywheel.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/scripts/install-deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target boltcheck
"$build/cli/boltcheck" report --confirm yes --title "4 缸机，方案 B" --out "$work/report.pdf"
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')
pdftoppm -png -r 90 -f 1 -l 1 -singlefile "$work/report.pdf" "$root/docs/report-page1"
pdftoppm -png -r 90 -f "$pages" -l "$pages" -singlefile "$work/report.pdf" "$root/docs/report-flywheel"
echo "wrote $root/docs/report-page1.png and $root/docs/report-flywheel.png"
