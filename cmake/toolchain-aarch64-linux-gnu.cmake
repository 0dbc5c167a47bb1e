# SPDX-License-Identifier: MIT
# Cross build for AArch64 (arm64) Linux with Debian's g++-aarch64-linux-gnu; the
# programs run here under qemu-user (Debian: qemu-user):
#
#   cmake -S . -B build-cross-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake
#
# or make cross ARCH=aarch64 (mk/cross.mk).
set(SUNCOORD_CROSS_TRIPLET aarch64-linux-gnu)
set(SUNCOORD_CROSS_PROCESSOR aarch64)
set(SUNCOORD_CROSS_QEMU qemu-aarch64)
set(SUNCOORD_CROSS_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
