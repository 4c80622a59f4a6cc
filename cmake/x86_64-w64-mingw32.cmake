# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64-posix). tools/cross-windows installs it, builds and
# runs the tests under wine.
#
# mingw-w64's long double is the x87 80-bit format, as on Linux, so the
# rating runs natively; MSVC's and clang-cl's are 64 bits, and the top-level
# CMakeLists.txt refuses them. The posix flavour: its libstdc++ has
# std::thread and std::mutex on winpthreads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# Never a native library, header or package file by accident.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads .pc files of the mingw-w64 tree only: a Linux library
# (MPFR with ZMR_SOFT_EXTENDED, say) is not found rather than linked.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# ctest runs the test programs under wine, in a prefix of the build folder's
# own (tools/wine-run makes it on first use).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run;${CMAKE_BINARY_DIR}/wine")
