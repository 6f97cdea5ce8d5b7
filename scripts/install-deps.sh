#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, and nothing when it is all there.
#   scripts/install-deps.sh          build and run the program
#   scripts/install-deps.sh --test   also what the tests need (a real X server for the end-to-end runs)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libturbojpeg0-dev fonts-wqy-microhei
          nlohmann-json3-dev libcli11-dev libcsv-dev libbenchmark-dev)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev clang-format locales clang libclang-rt-14-dev poppler-utils desktop-file-utils appstream dpkg-dev man-db xvfb xauth xdotool x11-utils imagemagick openbox)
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
