# SPDX-License-Identifier: MIT
# Cross build for RISC-V 64 (riscv64) Linux with Debian's g++-riscv64-linux-gnu; the
# programs run here under qemu-user (Debian: qemu-user):
#
#   cmake -S . -B build-cross-riscv64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-riscv64-linux-gnu.cmake
#
# or make cross ARCH=riscv64 (mk/cross.mk).
set(SUNCOORD_CROSS_TRIPLET riscv64-linux-gnu)
set(SUNCOORD_CROSS_PROCESSOR riscv64)
set(SUNCOORD_CROSS_QEMU qemu-riscv64)
set(SUNCOORD_CROSS_DEBIAN_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
