#!/usr/bin/env bash
# Builds the Debian package from the build directory into a temporary folder and
# checks it without installing it: its control fields, the files it holds with
# their modes, a dependency for every library its programs link, and its
# programs, unpacked into a temporary root: boltcheck answers the four checks
# on their defaults, and boltcheck-desktop starts offscreen and stays up.
# Usage: debian_package_test.sh BUILD-DIR APP-ID PACKAGE-NAME PACKAGE-VERSION
set -euo pipefail
usage="usage: $0 build-dir app-id package-name package-version"
build=${1:?$usage}
app_id=${2:?$usage}
name=${3:?$usage}
version=${4:?$usage}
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
need dpkg-shlibdeps dpkg-dev
need dpkg-architecture dpkg-dev
need objdump binutils

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$tmp/cpack.log")"
deb=$tmp/package/${name}_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $deb; cpack made: $(ls "$tmp/package")"
echo "ok: cpack made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == "$name" ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
echo "ok: Package, Version and Maintainer"

dpkg-deb -c "$deb" >"$tmp/contents"
not_root=$(awk '$2 != "root/root"' "$tmp/contents")
[[ -z $not_root ]] || fail "entries not owned by root: $not_root"
expected_files=$(sort <<EOF_FILES
-rwxr-xr-x ./usr/bin/boltcheck
-rwxr-xr-x ./usr/bin/boltcheck-desktop
-rwxr-xr-x ./usr/libexec/boltcheck/boltcheck-render
-rw-r--r-- ./usr/share/applications/$app_id.desktop
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$app_id.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
-rw-r--r-- ./usr/share/man/man1/boltcheck-desktop.1.gz
-rw-r--r-- ./usr/share/man/man1/boltcheck.1.gz
-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml
EOF_FILES
)
files=$(awk '$1 ~ /^-/ {print $1, $6}' "$tmp/contents" | sort)
[[ $files == "$expected_files" ]] ||
    fail "the package's files differ from the expected ones:"$'\n'"$(diff <(echo "$expected_files") <(echo "$files"))"
echo "ok: the package holds the $(wc -l <<<"$files") files expected, all owned by root"

root=$tmp/root
dpkg-deb -x "$deb" "$root"

# Every library a program links comes from a package that Depends names.
depends=$(field Depends)
# The package names alone, one a line: versions, alternatives and commas taken apart.
depended=$(sed -E 's/\([^)]*\)//g; s/ *[,|] */\n/g; s/ //g' <<<"$depends")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
for program in boltcheck boltcheck-desktop; do
    for soname in $(objdump -p "$root/usr/bin/$program" | awk '$1 == "NEEDED" {print $2}'); do
        owner=$(dpkg -S "*/$multiarch/$soname" | sed -n '1s/:.*//p')
        [[ -n $owner ]] || fail "no installed package has $soname"
        grep -qxF "$owner" <<<"$depended" || fail "$program links $soname of $owner, which Depends does not name: $depends"
    done
done
grep -qxF fonts-wqy-microhei <<<"$depended" || fail "Depends names no Chinese font: $depends"
echo "ok: Depends: $depends"

verdict() { # expected first line, boltcheck's arguments
    local expected=$1 output status=0
    shift
    output=$("$root/usr/bin/boltcheck" "$@" </dev/null) || status=$?
    [[ $status == 0 ]] || fail "boltcheck $*: exit status $status"
    [[ ${output%%$'\n'*} == "$expected" ]] || fail "boltcheck $*: '${output%%$'\n'*}', expected '$expected'"
    echo "ok: boltcheck $*: $expected"
}
verdict "连杆安全系数为2.61>2，所以：安全!" conrod
verdict "缸盖螺栓安全系数为3.16>3.0，所以：安全!" head
verdict "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!" main-bearing --confirm yes
verdict "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!" flywheel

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
echo "ok: boltcheck-desktop from the package started offscreen and ran until stopped"
