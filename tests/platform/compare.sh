#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Runs the four checks through the batch (JSON) on the same variant files with
# two builds of the command line, and fails unless they write the same bytes
# and end with the same exit code.
#   tests/platform/compare.sh REFERENCE "OTHER COMMAND" FILE...
# REFERENCE is the amd64 program; OTHER COMMAND runs the other build, e.g.
# "qemu-aarch64-static build-arm64/cli/boltcheck" or "wine64 build-win/cli/boltcheck.exe".
# Every file is read from standard input, so that no path needs translating.
set -euo pipefail
reference=$1
read -r -a other <<<"$2"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under wine, one server for the whole run (see run-windows.sh).
if [[ ${other[0]} == *wine* ]]; then
    "${other[@]}" --version >/dev/null 2>&1 || true # makes the prefix on a first start
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
    "$wineserver" -p || true
    trap '"$wineserver" -k; "$wineserver" -w; rm -rf "$work"' EXIT
fi

options=(--csv - --json --decimal-separator . --unit Bar --factor 3.5 --confirm yes --jobs 6)
# Wine itself now and then reports on standard error that a thread of a
# program at its exit lost its link to the wine server ("wine client
# error:19c: "); the program wrote none of it.
drop_wine_noise() {
    perl -0pi -e 's/wine client error:[0-9a-f]+: [^\n]*\n?//g' "$1"
}

failed=0
for file in "$@"; do
    for check in conrod head main-bearing flywheel; do
        expected_code=0 code=0
        "$reference" "$check" "${options[@]}" <"$file" >"$work/expected" 2>"$work/expected.err" ||
            expected_code=$?
        "${other[@]}" "$check" "${options[@]}" <"$file" >"$work/got" 2>"$work/got.err" || code=$?
        drop_wine_noise "$work/got.err"
        rows=$(wc -l <"$work/expected")
        if cmp -s "$work/expected" "$work/got" && cmp -s "$work/expected.err" "$work/got.err" &&
            [[ $code == "$expected_code" ]]; then
            echo "same: $check on $(basename "$file"), $rows rows, exit code $code"
        else
            echo "DIFFERENT: $check on $(basename "$file") (exit codes $expected_code, $code)"
            cmp "$work/expected" "$work/got" || true
            diff <(head -c 2000 "$work/expected.err") <(head -c 2000 "$work/got.err") || true
            failed=1
        fi
    done
done
exit $failed
