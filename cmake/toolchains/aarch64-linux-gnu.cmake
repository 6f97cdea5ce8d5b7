# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# Cross-building for arm64 on an amd64 Debian with the arm64 libraries of
# multiarch (dpkg --add-architecture arm64): the programs and their tests run
# under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# The machine's pkg-config, looking at the arm64 libraries only (Debian 12 has
# no arm64 wrapper that installs beside the amd64 one).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
