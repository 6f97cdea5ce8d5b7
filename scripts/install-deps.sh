#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Installs what building and testing need on Debian 12, and nothing when it is all there.
#   scripts/install-deps.sh          build and run the program
#   scripts/install-deps.sh --test   also what the tests need (a real X server for the end-to-end runs)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libturbojpeg0-dev libxcb1-dev fonts-wqy-microhei fonts-liberation2
          qt6-translations-l10n
          nlohmann-json3-dev libcli11-dev libcsv-dev libtbb-dev qt6-charts-dev qt6-svg-dev
          libtomlplusplus-dev nettle-dev)
if [[ "${1:-}" == "--test" ]]; then
    # The test libraries; clang for the fuzzers; the packaging tools and validators
    # for the package test; the other CJK fonts the package allows, for the
    # window's font test; an X server, a window manager and a clipboard tool for
    # the end-to-end runs; a browser that prints the HTML report.
    packages+=(libgtest-dev libbenchmark-dev libmpfr-dev clang-format locales clang libclang-rt-14-dev poppler-utils
               desktop-file-utils appstream dpkg-dev debhelper lintian man-db
               fonts-noto-cjk fonts-droid-fallback
               xvfb xauth xdotool x11-utils imagemagick openbox xclip
               chromium)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
    "${missing[@]}"
