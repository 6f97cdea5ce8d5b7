#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Builds BUILD_DIR/cli/boltcheck.exe for Windows x64 with MinGW-w64, static.
# Debian ships no MinGW build of libcsv, oneTBB and nettle, so they are built here from
# Debian's own source packages, fetched through an apt list of this build's
# own (the machine's apt sources stay as they are).
#   scripts/cross-windows.sh BUILD_DIR      (scripts/cross.sh windows BUILD_DIR calls it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?"usage: scripts/cross-windows.sh BUILD_DIR"}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${CROSS_JOBS:-$(nproc)}
deps=$build/deps
prefix=$deps/prefix
toolchain=$root/cmake/toolchains/x86_64-w64-mingw32.cmake

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
missing=()
for package in g++-mingw-w64-x86-64-posix wine64 dpkg-dev cmake ninja-build nlohmann-json3-dev \
               libcli11-dev libtomlplusplus-dev m4 make pkg-config; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# The source packages, through a private apt list.
apt_options=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/parts"
             -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache"
             -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
if [[ ! -f $deps/sources.done ]]; then
    rm -rf "$deps/apt" "$deps/src"
    mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$deps/apt/sources.list"
    apt-get "${apt_options[@]}" update -qq
    (cd "$deps/src" && apt-get "${apt_options[@]}" source -qq libcsv onetbb nettle)
    touch "$deps/sources.done"
fi

# libcsv: one C file.
if [[ ! -f $prefix/lib/libcsv.a ]]; then
    mkdir -p "$prefix/lib" "$prefix/include" "$deps/libcsv"
    libcsv_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libcsv-*' | head -n 1)
    x86_64-w64-mingw32-gcc-posix -O2 -c "$libcsv_src/libcsv.c" -I"$libcsv_src" -o "$deps/libcsv/libcsv.o"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libcsv.a" "$deps/libcsv/libcsv.o"
    cp "$libcsv_src/csv.h" "$prefix/include/"
fi

# oneTBB, static, without its tests and allocator.
if [[ ! -f $prefix/lib/cmake/TBB/TBBConfig.cmake ]]; then
    onetbb_src=$(find "$deps/src" -maxdepth 1 -type d -name 'onetbb-*' | head -n 1)
    cmake -S "$onetbb_src" -B "$deps/onetbb" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOLTCHECK_WINDOWS_PREFIX="$prefix" \
          -DCMAKE_INSTALL_PREFIX="$prefix" \
          -DBUILD_SHARED_LIBS=OFF -DTBB_TEST=OFF -DTBB_EXAMPLES=OFF -DTBB_STRICT=OFF \
          -DTBBMALLOC_BUILD=OFF -DTBB_ENABLE_IPO=OFF >/dev/null
    cmake --build "$deps/onetbb" -j "$jobs"
    cmake --install "$deps/onetbb" >/dev/null
fi

# The header-only libraries, copied with a package file of their own: the
# machine's would put /usr/include, with its glibc headers, on the path.
header_package() {
    local name=$1 target=$2 version=$3 headers=$4
    mkdir -p "$prefix/include" "$prefix/lib/cmake/$name"
    cp -r "/usr/include/$headers" "$prefix/include/"
    cat >"$prefix/lib/cmake/$name/${name}Config.cmake" <<CONFIG
if(NOT TARGET $target)
    add_library($target INTERFACE IMPORTED)
    set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
CONFIG
    cat >"$prefix/lib/cmake/$name/${name}ConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION $version)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CONFIG
}
header_package nlohmann_json nlohmann_json::nlohmann_json \
    "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | cut -d- -f1)" nlohmann
header_package CLI11 CLI11::CLI11 "$(dpkg-query -W -f='${Version}' libcli11-dev | cut -d- -f1)" CLI

header_package tomlplusplus tomlplusplus::tomlplusplus \
    "$(dpkg-query -W -f='${Version}' libtomlplusplus-dev | cut -d- -f1)" toml++

# nettle for SHA-256, static, without the public-key half (which needs GMP).
if [[ ! -f $prefix/lib/libnettle.a ]]; then
    nettle_src=$(find "$deps/src" -maxdepth 1 -type d -name 'nettle-*' | head -n 1)
    mkdir -p "$deps/nettle"
    (cd "$deps/nettle" &&
        "$nettle_src/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" --libdir="$prefix/lib" \
            CC=x86_64-w64-mingw32-gcc-posix --enable-static --disable-shared --disable-public-key \
            --disable-documentation --disable-openssl >/dev/null &&
        make -j "$jobs" >/dev/null && make install >/dev/null)
fi

# pkg-config looks at what was built here for Windows only.
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOLTCHECK_WINDOWS_PREFIX="$prefix" \
      -DBOLTCHECK_WINDOW=OFF -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target boltcheck
