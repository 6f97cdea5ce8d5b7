#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Installs the build into a temporary root, as `cmake --install` does on a
# user's machine (every install rule lives in packaging/, and its own install
# script writes no install manifest into the build directory), and reads the files there as the desktop, the software centres
# and man read them: the desktop entry and the AppStream metadata validate, the
# entry's program and icon are where it says, and the manual pages format
# without a warning, boltcheck's with an entry for every command and option
# that `boltcheck --help` shows.
# Usage: installed_files_test.sh BUILD-DIR APP-ID
set -euo pipefail
build=${1:?usage: $0 build-dir app-id}
app_id=${2:?usage: $0 build-dir app-id}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() { # program, the Debian package that has it
    command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db

root=$tmp/root
manifest=$build/install_manifest.txt
manifest_before=$(stat -c %Y:%s "$manifest" 2>/dev/null || echo none)
DESTDIR=$root cmake -DCMAKE_INSTALL_PREFIX=/usr -P "$build/packaging/cmake_install.cmake" >"$tmp/install.log" ||
    fail "installing: $(cat "$tmp/install.log")"
[[ $(stat -c %Y:%s "$manifest" 2>/dev/null || echo none) == "$manifest_before" ]] ||
    fail "the test's install touched $manifest, which the user's uninstall may read"
share=$root/usr/share
desktop=$share/applications/$app_id.desktop
[[ -f $desktop ]] || fail "no desktop entry $desktop"

# Hints count as much as errors: the entry is ours and short.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
echo "ok: desktop-file-validate $app_id.desktop"

# The metadata validates pedantically, and the tree check finds the desktop
# entry it launches.
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
    fail "appstreamcli validate --pedantic: $(cat "$tmp/appstream.log")"
appstreamcli validate-tree --no-net --pedantic "$root" >"$tmp/appstream-tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$tmp/appstream-tree.log")"
echo "ok: appstreamcli validate --pedantic and validate-tree"

program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -n $program && -x $root/usr/bin/$program ]] || fail "Exec=$program is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for picture in scalable/apps/$icon.svg $(printf '%sx%s/apps/'"$icon"'.png ' 16 16 24 24 32 32 48 48 64 64 128 128 256 256); do
    [[ -s $share/icons/hicolor/$picture ]] || fail "Icon=$icon: no $picture in the hicolor theme"
done
echo "ok: the entry's program $program and icon $icon are installed"

# A design file opens in the window: the entry takes it, and the type it names
# is installed, a kind of TOML known by its name.
mime=$share/mime/packages/$app_id.xml
[[ -f $mime ]] || fail "no shared-mime-info type $mime"
grep -qx 'MimeType=application/x-boltcheck-design;' "$desktop" || fail "the entry opens no design file"
grep -q '^Exec=.* %f$' "$desktop" || fail "the entry's Exec= takes no file"
if command -v xmllint >/dev/null; then
    xmllint --noout "$mime" || fail "$mime is not well-formed"
fi
if command -v update-mime-database >/dev/null; then
    mkdir -p "$tmp/mime/packages"
    cp "$mime" "$tmp/mime/packages/"
    cp /usr/share/mime/packages/freedesktop.org.xml "$tmp/mime/packages/" 2>/dev/null || true
    update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database: $(cat "$tmp/mime.log")"
    grep -q '^application/x-boltcheck-design application/toml$' "$tmp/mime/subclasses" ||
        fail "application/x-boltcheck-design is no sub-class of application/toml: $(cat "$tmp/mime/subclasses" | head -3)"
    grep -q ':application/x-boltcheck-design:\*\.boltcheck\.toml' "$tmp/mime/globs2" ||
        fail "no glob *.boltcheck.toml: $(grep boltcheck "$tmp/mime/globs2")"
fi
echo "ok: the design file type $(basename "$mime") is installed and the entry opens it"

for page in boltcheck boltcheck-desktop; do
    file=$share/man/man1/$page.1
    [[ -f $file ]] || fail "no manual page $file"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page.1: $warnings"
done
echo "ok: the manual pages format without a warning"

# The commands are the .B lines of the COMMANDS section, the options the
# tags of the OPTIONS section, read with roff's hyphens and fonts taken out.
page_text=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$share/man/man1/boltcheck.1")
section_tags() { # section name
    awk -v section="$1" '/^\.SH/ {inside = ($2 == section); next}
                         inside && previous == ".TP" {print} {previous = $0}' <<<"$page_text"
}
boltcheck=$root/usr/bin/boltcheck
commands=$("$boltcheck" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF {print $1}')
[[ -n $commands ]] || fail "boltcheck --help shows no commands"
options=$(for command in "" $commands; do
    # shellcheck disable=SC2086 # no command: the program's own help
    "$boltcheck" $command --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--[a-z][a-z-]*'
done | sort -u)
for command in $commands; do
    section_tags COMMANDS | grep -qxF ".B $command" || fail "the manual page has no entry for the command $command"
done
for option in $options; do
    section_tags OPTIONS | grep -qwF -- "$option" || fail "the manual page has no entry for the option $option"
done
echo "ok: the manual page has an entry for each of $(tr '\n' ' ' <<<"$commands $options")"
