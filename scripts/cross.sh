#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Builds the command line for another machine on an amd64 Debian 12, installing
# what that needs, and runs its tests there under emulation.
#   scripts/cross.sh arm64 BUILD_DIR           the Qt-free programs and their tests,
#                                              BUILD_DIR/cli/boltcheck runs under qemu
#   scripts/cross.sh arm64 BUILD_DIR --full    also the window and the report through
#                                              multiarch Qt, and the Debian package
#                                              (dpkg-buildpackage -aarm64, lintian)
#   scripts/cross.sh windows BUILD_DIR         BUILD_DIR/cli/boltcheck.exe, static,
#                                              with MinGW-w64; tests under wine64
# Set CROSS_NO_TESTS=1 to build only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"usage: scripts/cross.sh arm64|windows BUILD_DIR [--full]"}
build=${2:?"usage: scripts/cross.sh arm64|windows BUILD_DIR [--full]"}
full=${3:-}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${CROSS_JOBS:-$(nproc)}

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

# Installs the packages not yet installed, and nothing when all are.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

cross_arm64() {
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        "${as_root[@]}" dpkg --add-architecture arm64
        "${as_root[@]}" apt-get update -qq
    fi
    local packages=(g++-aarch64-linux-gnu qemu-user-static cmake ninja-build pkg-config
                    nlohmann-json3-dev libcli11-dev
                    libcsv-dev:arm64 libtbb-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64
                    libtomlplusplus-dev:arm64 nettle-dev:arm64)
    local window=OFF
    if [[ $full == --full ]]; then
        packages+=(qt6-base-dev qt6-charts-dev qt6-svg-dev
                   qt6-base-dev:arm64 qt6-charts-dev:arm64 qt6-svg-dev:arm64
                   libqt6opengl6-dev:arm64 libgl-dev:arm64 libegl-dev:arm64 libvulkan-dev:arm64
                   libxkbcommon-dev:arm64 libturbojpeg0-dev:arm64 libxcb1-dev:arm64 pkgconf:arm64
                   crossbuild-essential-arm64 debhelper lintian)
        window=ON
    fi
    install_missing "${packages[@]}"

    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
          -DQT_HOST_PATH=/usr -DBOLTCHECK_WINDOW=$window -DBUILD_TESTING=ON \
          -DBOLTCHECK_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$build" -j "$jobs"
    if [[ ${CROSS_NO_TESTS:-} != 1 ]]; then
        # The tests that need the window or an X server are not built here. The
        # packaging tests install for this machine; a peak memory measured under
        # qemu is the emulator's, whose code cache grows with the code it runs;
        # a signal sent to a batch under qemu did not end it (the test hung).
        local left_out='^packaging_|MemoryStaysFlatWhateverTheFileLength|MemoryIsBoundedByTheRecordNotTheFile|LongRowsAreHeldAFewBlocksAtATime|ASignalEndsABatchOnAWholeRow'
        if [[ $full == --full ]]; then
            # Without binfmt_misc an arm64 program cannot start another one
            # (the command line its drawing program, the desktop checks the
            # package's programs); pdfinfo found no PDF in the report tests
            # under qemu (not looked into); the end-to-end runs need an X server.
            left_out+='|^BoltcheckReport|ReportTakesOneBoltACheck|^CalculationReport\.|PlotsThroughTheDrawingProgram|^WholeOutput\.|^PlotBounds\.|^desktop_'
        fi
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 -E "$left_out"
    fi
    if [[ $full == --full ]]; then
        local package_dir
        package_dir=$(mktemp -d)
        trap 'rm -rf "$package_dir"' RETURN
        # The files of the tree, committed or not, without build output.
        mkdir -p "$package_dir/source"
        git -C "$root" ls-files -z --cached --others --exclude-standard |
            (cd "$root" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$root" --null -T - -cf - | tar -C "$package_dir/source" -xf -
        (cd "$package_dir/source" &&
            DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -aarm64 -b -us -uc)
        lintian --fail-on error,warning "$package_dir"/*_arm64.deb
        cp "$package_dir"/*_arm64.deb "$build/"
    fi
}

case $target in
arm64) cross_arm64 ;;
windows)
    "$root/scripts/cross-windows.sh" "$build"
    if [[ ${CROSS_NO_TESTS:-} != 1 ]]; then
        # The tests hold the Windows program against this machine's, built
        # without Qt beside it unless BOLTCHECK_REFERENCE names one.
        reference=${BOLTCHECK_REFERENCE:-}
        if [[ -z $reference ]]; then
            cmake -S "$root" -B "$build/amd64" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DBOLTCHECK_WINDOW=OFF -DBUILD_TESTING=OFF >/dev/null
            cmake --build "$build/amd64" -j "$jobs" --target boltcheck
            reference=$build/amd64/cli/boltcheck
        fi
        "$root/tests/platform/run-windows.sh" "$build/cli/boltcheck.exe" "$reference"
    fi
    ;;
*) echo "unknown target: $target (arm64 or windows)" >&2; exit 2 ;;
esac
