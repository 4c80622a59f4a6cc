# SPDX-License-Identifier: MIT
# Cross build for arm64 (aarch64) with Debian's cross toolchain
# (crossbuild-essential-arm64) and the arm64 development packages installed
# beside the native ones (multiarch: /usr/lib/aarch64-linux-gnu). tools/cross-arm64
# installs them, builds and runs the tests under qemu-user.
#
# arm64's long double is IEEE binary128, not the x87 format, so the top-level
# CMakeLists.txt turns ZMR_SOFT_EXTENDED on and the rating runs on MPFR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# find_package and find_library look in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Never pick up a native program's library or package files by accident.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Test programs run under qemu-user; -L points it at the arm64 loader and
# C library. gtest_discover_tests and ctest both use this.
find_program(ZMR_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZMR_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu")
