#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Builds the Debian source and binary package from a copy of the source tree in
# a temporary folder, as a packager would (dpkg-buildpackage -us -uc, the tests
# left to CI), twice from two different folders with the same
# SOURCE_DATE_EPOCH: the two .deb files must be identical. Then lintian
# --pedantic on the .dsc and the .deb (no error, no warning), the validators on
# the desktop entry and the AppStream metadata the package holds, its files,
# no RUNPATH, a Chinese font in Depends, and its programs run from the
# unpacked package. Nothing is installed on the machine.
# Usage: debian_package_test.sh SOURCE-DIR
set -euo pipefail
source_dir=${1:?usage: $0 source-dir}
tmp=$(mktemp -d)
desktop_pid=
cleanup() {
    if [[ -n $desktop_pid ]]; then
        kill "$desktop_pid" 2>/dev/null || true
        wait "$desktop_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() { # program, the Debian package that has it
    command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"
}
need dpkg-buildpackage dpkg-dev
need dh debhelper
need lintian lintian
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need readelf binutils

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
name=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Source)
arch=$(dpkg --print-architecture)

# The files of the tree as they stand, committed or not, without build output.
copy_sources() { # destination
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            (cd "$source_dir" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$source_dir" --null -T - -cf - | tar -C "$1" -xf -
    else
        tar -C "$source_dir" --exclude='./build*' -cf - . | tar -C "$1" -xf -
    fi
}

jobs=$(nproc)
((jobs > 4)) && jobs=4
epoch=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
build_package() { # folder
    copy_sources "$1/$name-$version"
    (cd "$1/$name-$version" &&
        SOURCE_DATE_EPOCH=$epoch DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
            dpkg-buildpackage -us -uc >"$1/build.log" 2>&1) ||
        fail "dpkg-buildpackage in $1: $(tail -n 40 "$1/build.log")"
}
build_package "$tmp/first"
build_package "$tmp/second/elsewhere"
deb=$tmp/first/${name}_${version}_$arch.deb
dsc=$tmp/first/${name}_$version.dsc
[[ -f $deb && -f $dsc ]] || fail "no $deb or $dsc; made: $(ls "$tmp/first")"
cmp -s "$deb" "$tmp/second/elsewhere/$(basename "$deb")" ||
    fail "two builds with SOURCE_DATE_EPOCH=$epoch gave different packages"
echo "ok: dpkg-buildpackage made $(basename "$dsc") and $(basename "$deb"), the same bytes twice"

# Errors and warnings fail; information and pedantic tags are shown.
status=0
lintian --pedantic --display-info --fail-on error,warning "$dsc" "$deb" >"$tmp/lintian.log" 2>"$tmp/lintian.err" ||
    status=$?
[[ $status == 0 ]] || fail "lintian --pedantic (status $status): $(cat "$tmp/lintian.log" "$tmp/lintian.err")"
echo "ok: lintian --pedantic: no error and no warning"
sed 's/^/  lintian: /' "$tmp/lintian.log"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
grep -qE '(^|, )fonts-wqy-microhei \| fonts-noto-cjk(,|$)' <<<"$depends" ||
    fail "Depends names no Chinese font: $depends"
# Qt's own texts in Chinese on a Chinese desktop.
grep -qE '(^|, )qt6-translations-l10n(,|$)' <<<"$depends" || fail "Depends lacks Qt's translations: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends has no library from shlibs: $depends"
echo "ok: Depends: $depends"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
for program in boltcheck boltcheck-desktop; do
    readelf -d "$root/usr/bin/$program" | grep -qE 'RPATH|RUNPATH' && fail "$program has a RUNPATH"
    readelf -d "$root/usr/bin/$program" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
done
echo "ok: the programs carry no RUNPATH and are linked with full RELRO"

app_id=$(basename "$root"/usr/share/metainfo/*.metainfo.xml .metainfo.xml)
desktop=$root/usr/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
    fail "appstreamcli validate --pedantic: $(cat "$tmp/appstream.log")"
grep -qE '^[EWIP]: ' "$tmp/appstream.log" && fail "appstreamcli validate --pedantic: $(cat "$tmp/appstream.log")"
echo "ok: the packaged $app_id desktop entry and metadata validate"

for size in 16 24 32 48 64 128 256; do
    [[ -s $root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png ]] || fail "no $size px icon"
done
[[ -s $root/usr/share/doc/$name/copyright ]] || fail "no copyright file"
echo "ok: the icons at every size and the copyright file"

verdict() { # expected first line, boltcheck's arguments
    local expected=$1 output status=0
    shift
    output=$("$root/usr/bin/boltcheck" "$@" </dev/null) || status=$?
    [[ $status == 0 ]] || fail "boltcheck $*: exit status $status"
    [[ ${output%%$'\n'*} == "$expected" ]] || fail "boltcheck $*: '${output%%$'\n'*}', expected '$expected'"
    echo "ok: boltcheck $*: $expected"
}
verdict "连杆安全系数为2.61>2，所以：安全!" conrod
verdict "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!" flywheel

[[ $("$root/usr/bin/boltcheck-desktop" --version) == "boltcheck-desktop ${version%%-*}" ]] ||
    fail "boltcheck-desktop --version: $("$root/usr/bin/boltcheck-desktop" --version)"

# The desktop program runs until it is closed: up after two seconds, and then
# ended by the signal it is sent rather than by anything of its own.
mkdir -m 700 "$tmp/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp/runtime "$root/usr/bin/boltcheck-desktop" >"$tmp/desktop.log" 2>&1 &
desktop_pid=$!
sleep 2
if ! kill -0 "$desktop_pid" 2>/dev/null; then
    status=0
    wait "$desktop_pid" || status=$?
    desktop_pid=
    fail "boltcheck-desktop ended by itself with status $status: $(cat "$tmp/desktop.log")"
fi
kill -TERM "$desktop_pid"
status=0
wait "$desktop_pid" || status=$?
desktop_pid=
[[ $status == 143 ]] || fail "boltcheck-desktop ended with status $status, not by SIGTERM: $(cat "$tmp/desktop.log")"
echo "ok: boltcheck-desktop from the package says its version, starts offscreen and runs until stopped"
