# SPDX-License-Identifier: MIT
# The common part of the toolchain files of cross builds for Linux with
# Debian's cross compilers (cmake/toolchain-<triplet>.cmake): each sets
# SUNCOORD_CROSS_TRIPLET (aarch64-linux-gnu, ...), SUNCOORD_CROSS_PROCESSOR
# and SUNCOORD_CROSS_QEMU (the name of qemu-user's program for the processor)
# and includes this file. The target's C library is Debian's, in
# /usr/<triplet>; the programs of the build (tests, test discovery) run under
# qemu-user (Debian: qemu-user) with that tree as the root of their loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SUNCOORD_CROSS_PROCESSOR})

set(SUNCOORD_CROSS_SYSROOT /usr/${SUNCOORD_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${SUNCOORD_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SUNCOORD_CROSS_TRIPLET}-g++)

# Libraries, headers and CMake packages come from the target's tree only;
# programs run during the build are the host's.
set(CMAKE_FIND_ROOT_PATH ${SUNCOORD_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the target's .pc files and never the host's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${SUNCOORD_CROSS_SYSROOT}/lib/pkgconfig:/usr/lib/${SUNCOORD_CROSS_TRIPLET}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The Debian packages of a cross build (make cross-package) are of the
# target's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SUNCOORD_CROSS_DEBIAN_ARCH} CACHE STRING
    "Debian architecture of the packages")

find_program(SUNCOORD_QEMU NAMES ${SUNCOORD_CROSS_QEMU} ${SUNCOORD_CROSS_QEMU}-static)
if(SUNCOORD_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUNCOORD_QEMU} -L ${SUNCOORD_CROSS_SYSROOT})
endif()
