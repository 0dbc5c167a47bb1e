#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a program cross-built for Linux on another processor under qemu-user,
# with Debian's cross C library of that processor:
#   qemu_run.sh ARCH PROGRAM [ARGUMENT]...
# ARCH is aarch64, ppc64le or riscv64 (mk/cross.mk).
set -eu
arch=$1
shift
case $arch in
    aarch64) triplet=aarch64-linux-gnu ;;
    ppc64le) triplet=powerpc64le-linux-gnu ;;
    riscv64) triplet=riscv64-linux-gnu ;;
    *) echo "qemu_run.sh: no processor '$arch' (aarch64, ppc64le, riscv64)" >&2; exit 2 ;;
esac
qemu=qemu-$arch
command -v "$qemu" >/dev/null 2>&1 || qemu=$qemu-static
exec "$qemu" -L "/usr/$triplet" "$@"
