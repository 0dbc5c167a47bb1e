# SPDX-License-Identifier: MIT
# Cross build for POWER, little-endian (ppc64el) Linux with Debian's
# g++-powerpc64le-linux-gnu; the
# programs run here under qemu-user (Debian: qemu-user):
#
#   cmake -S . -B build-cross-ppc64le \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-powerpc64le-linux-gnu.cmake
#
# or make cross ARCH=ppc64le (mk/cross.mk).
set(SUNCOORD_CROSS_TRIPLET powerpc64le-linux-gnu)
set(SUNCOORD_CROSS_PROCESSOR ppc64le)
set(SUNCOORD_CROSS_QEMU qemu-ppc64le)
set(SUNCOORD_CROSS_DEBIAN_ARCH ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
