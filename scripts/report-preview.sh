#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Writes the calculation report of the reference engine as PDF and renders
# three of its pages for the README: the first page with the summary of the
# four joints (docs/report-page1.png), the connecting rod's page of design
# margins with its plot (docs/report-margins.png), and the flywheel joint's
# page with its flange sketch (docs/report-flywheel.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/scripts/install-deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target boltcheck
export XDG_RUNTIME_DIR=$work
"$build/cli/boltcheck" report --confirm yes --title "4 缸机，方案 B" --number BC-2027-001 --revision A \
    --out "$work/report.pdf"
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')

# The first page that holds TEXT.
page_with() {
    for ((page = 1; page <= pages; page++)); do
        if pdftotext -f "$page" -l "$page" "$work/report.pdf" - | grep -q "$1"; then
            echo "$page"
            return
        fi
    done
    echo "no page of the report holds $1" >&2
    exit 1
}

render() {
    pdftoppm -png -r 90 -f "$1" -l "$1" -singlefile "$work/report.pdf" "$root/docs/$2"
}
render 1 report-page1
render "$(page_with 设计裕度)" report-margins
render "$(page_with 右图A值)" report-flywheel
echo "wrote $root/docs/report-page1.png, report-margins.png and report-flywheel.png"
