#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs those of the Debian packages named that are not installed, as root with
# apt-get.
# Usage: install-packages.sh WHO PACKAGE...   (WHO names the caller in its messages)
set -eu
who=$1
shift
missing=""
for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
# shellcheck disable=SC2086 # one word per package
set -- $missing
[ "$#" -gt 0 ] || exit 0
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    echo "$who: missing $* and no apt-get as root to install them" >&2
    exit 1
fi
start=$(date +%s)
echo "$who: installing $*"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
echo "$who: installed in $(($(date +%s) - start)) s"
