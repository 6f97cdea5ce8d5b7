#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# The Windows command line under wine64 against the amd64 one: the same bytes
# on standard output and standard error and the same exit code for every
# command, for UTF-8 arguments (a Chinese separator, a field text quoted in a
# message), for CSV files with CR LF line ends, and for the batch on many
# threads; and LF, never CR LF, in what it writes.
#   tests/platform/run-windows.sh BOLTCHECK_EXE REFERENCE
set -euo pipefail
exe=$1
reference=$2
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/../wineprefix} WINEDEBUG=-all
# The first start makes the prefix and says so on standard error. Then one
# wine server for the whole run: a program that starts while the server of the
# one before is shutting down gets a "wine client error" there.
"$wine" "$exe" --version >/dev/null 2>&1 || true
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
"$wineserver" -p || true # already running: it stays for this run as well
trap '"$wineserver" -k; "$wineserver" -w; rm -rf "$work"' EXIT

printf 'n,r,d,F\r\n3200,52.5,12,76400\r\n4100,60,10,50000\r\n3200,52.5,x,76400\r\n' >"$work/crlf.csv"
printf 'n;r;d;F\n3200,5;52,5;12;76400\n' >"$work/comma.csv"

cases=(
    "conrod"
    "head --set Edit14=5 --factor 2,5 --decimal-separator ，"
    "head --set Edit14=5 --cancel-factor"
    "main-bearing --confirm yes --json"
    "main-bearing --confirm no"
    "flywheel --set Edit27=98.18"
    "flywheel --set Edit23=二百四十"
    "conrod --decimal-separator ， --set Edit1=3200，5"
    "conrod --set Edit1=1e5000"
    "conrod --bolt M12×1.25-10.9"
    "fields"
    "bolts"
    "limits conrod"
    "sweep conrod --vary Edit1=1000:9000:41 --json"
    "sweep flywheel --vary Edit27=10:90:9 --vary Edit28=95:105:11 --csv"
    "conrod --csv CRLF --jobs 4"
    "conrod --csv CRLF --json"
    "conrod --csv COMMA --decimal-separator ,"
    "crankshaft"
    "--version"
)
# Wine itself now and then reports on standard error that a thread of a
# program at its exit lost its link to the wine server ("wine client
# error:19c: "); the program wrote none of it.
drop_wine_noise() {
    perl -0pi -e 's/wine client error:[0-9a-f]+: [^\n]*\n?//g' "$1"
}

failed=0
for arguments in "${cases[@]}"; do
    read -r -a args <<<"$arguments"
    for i in "${!args[@]}"; do
        case ${args[$i]} in
        CRLF) args[$i]=- input=$work/crlf.csv ;;
        COMMA) args[$i]=- input=$work/comma.csv ;;
        esac
    done
    [[ $arguments == *CRLF* || $arguments == *COMMA* ]] || input=/dev/null
    expected_code=0 code=0
    "$reference" "${args[@]}" <"$input" >"$work/expected" 2>"$work/expected.err" || expected_code=$?
    "$wine" "$exe" "${args[@]}" <"$input" >"$work/got" 2>"$work/got.err" || code=$?
    drop_wine_noise "$work/got.err"
    if cmp -s "$work/expected" "$work/got" && cmp -s "$work/expected.err" "$work/got.err" &&
        [[ $code == "$expected_code" ]] && ! grep -q $'\r' "$work/got"; then
        echo "same: boltcheck $arguments (exit code $code)"
    else
        echo "DIFFERENT: boltcheck $arguments (exit codes $expected_code, $code)"
        diff "$work/expected" "$work/got" | head -n 10 || true
        diff "$work/expected.err" "$work/got.err" | head -n 10 || true
        failed=1
    fi
done
# A path as Windows writes it, to a file whose name is outside any ANSI code
# page: the same rows as the amd64 program reading it by its own path.
cp "$work/crlf.csv" "$work/变体 1.csv"
windows_path="Z:${work//\//\\}\\变体 1.csv"
"$reference" conrod --csv "$work/变体 1.csv" >"$work/expected" 2>&1 || true
"$wine" "$exe" conrod --csv "$windows_path" >"$work/got" 2>&1 || true
drop_wine_noise "$work/got"
if cmp -s "$work/expected" "$work/got"; then
    echo "same: boltcheck conrod --csv $windows_path"
else
    echo "DIFFERENT: boltcheck conrod --csv $windows_path"
    diff "$work/expected" "$work/got" | head -n 10 || true
    failed=1
fi
# A design file written and read back through Windows paths: the same file
# as the amd64 program writes, and the check reads it alike.
"$reference" design --set Edit1=4100 --out "$work/expected.boltcheck.toml" >/dev/null 2>&1 || true
"$wine" "$exe" design --set Edit1=4100 --out "Z:${work//\//\\}\\设计.boltcheck.toml" \
    >/dev/null 2>&1 || true
"$reference" conrod --design "$work/expected.boltcheck.toml" >"$work/expected" 2>&1 || true
"$wine" "$exe" conrod --design "Z:$work/设计.boltcheck.toml" >"$work/got" 2>&1 || true
drop_wine_noise "$work/got"
if cmp -s "$work/expected.boltcheck.toml" "$work/设计.boltcheck.toml" &&
    cmp -s "$work/expected" "$work/got"; then
    echo "same: boltcheck design --out, then conrod --design, by Windows paths"
else
    echo "DIFFERENT: boltcheck design --out, then conrod --design, by Windows paths"
    diff "$work/expected.boltcheck.toml" "$work/设计.boltcheck.toml" | head -n 10 || true
    diff "$work/expected" "$work/got" | head -n 10 || true
    failed=1
fi
exit $failed
