#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# The desktop program's start as a user meets it from a terminal: --version
# and --help answer without a window, an unknown option is a usage error (64)
# that opens none, and without a display, or with one that does not answer,
# it says so in one line and exits 1 instead of aborting inside Qt; Qt's own
# options stay accepted.
# Usage: program_start_test.sh PATH-TO-boltcheck-desktop VERSION
set -euo pipefail
program=${1:?usage: $0 program version}
version=${2:?usage: $0 program version}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

run() { # expected status, environment and arguments...; output in $tmp/out and $tmp/err
    local expected=$1 status=0
    shift
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
    [[ $status == "$expected" ]] ||
        fail "$*: status $status, expected $expected; stdout: $(cat "$tmp/out"); stderr: $(cat "$tmp/err")"
}

run 0 DISPLAY= "$program" --version
[[ $(cat "$tmp/out") == "boltcheck-desktop $version" ]] || fail "--version: $(cat "$tmp/out")"
run 0 DISPLAY= "$program" --help
[[ $(head -n 1 "$tmp/out") == "Usage: boltcheck-desktop"* ]] || fail "--help: $(head -n 1 "$tmp/out")"
(($(wc -L <"$tmp/out") <= 80)) || fail "--help has lines over 80 columns"
echo "ok: --version and --help"

for arguments in --bogus "-style" "one.boltcheck.toml two.boltcheck.toml"; do
    # shellcheck disable=SC2086 # split into its arguments
    run 64 DISPLAY= "$program" $arguments
    [[ -s $tmp/err && ! -s $tmp/out ]] || fail "$arguments: no message on standard error"
done
echo "ok: an unknown option, an option without its value and a second file are usage errors"

run 1 DISPLAY= "$program"
[[ $(cat "$tmp/err") == "boltcheck-desktop: cannot open a window: no display (DISPLAY/WAYLAND_DISPLAY unset)" ]] ||
    fail "no display: $(cat "$tmp/err")"
# A display number no X server here listens on.
run 1 DISPLAY=:9876 "$program"
[[ $(cat "$tmp/err") == "boltcheck-desktop: cannot open a window: the display :9876 does not answer" ]] ||
    fail "a display that does not answer: $(cat "$tmp/err")"
echo "ok: without a display, one line and status 1"

# Qt's options pass: offscreen, the program opens its window and is still
# running it when stopped (timeout's status 124), having said nothing of its own.
mkdir -m 700 "$tmp/runtime"
run 124 DISPLAY= XDG_RUNTIME_DIR="$tmp/runtime" \
    timeout 3 "$program" -platform offscreen -style=Fusion --reverse
! grep -q 'boltcheck-desktop' "$tmp/err" ||
    fail "-platform offscreen: the program refused Qt's options: $(cat "$tmp/err")"
echo "ok: Qt's own options are accepted"
