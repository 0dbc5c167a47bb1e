#!/bin/sh
# SPDX-License-Identifier: MIT
# prove.py refuses sources its proofs do not cover: a copy of the sources with one
# change each, the margin of the rounding test one bit below what the proof allows, a
# constant of the polynomial or an entry of a table off by one unit in the last place.
#   sh refuses_what_is_not_proven.sh SOURCE_DIR PYTHON exp10|decimal_reading
set -u
source_dir=$1
python=$2
function=$3
for tool in gappa sollya; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool not found: skipped"; exit 77; }
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
# refuses FILE SED-EXPRESSION EXPECTED-MESSAGE
refuses() {
    rm -rf "$work/root"
    mkdir -p "$work/root/src/suncoord"
    cp -R "$source_dir/src/suncoord/math" "$source_dir/src/suncoord/format" "$work/root/src/suncoord/"
    changed=$work/root/src/suncoord/$1
    sed "$2" "$changed" > "$work/changed" && cp "$work/changed" "$changed"
    if cmp -s "$changed" "$source_dir/src/suncoord/$1"; then
        echo "FAIL: '$2' changes nothing in $1"
        failed=1
        return
    fi
    "$python" "$source_dir/src/suncoord/math/proofs/prove.py" "$function" "$work/root" > "$work/out" 2>&1
    status=$?
    if [ $status -ne 1 ] || ! grep -q "$3" "$work/out"; then
        echo "FAIL: with '$2' in $1, prove.py gave status $status:"
        cat "$work/out"
        failed=1
    else
        echo "ok: '$2' in $1 refused: $(grep FAILED "$work/out")"
    fi
}
case $function in
exp10)
    refuses math/exp10.cpp 's/y\.hi \* 0x1p-80;/y.hi * 0x1p-81;/' "smaller than the proven bound"
    refuses math/exp10_tables.hpp 's/C5 = 0x1\.1429ffd1d4d76p-1;/C5 = 0x1.1429ffd1d4d77p-1;/' \
        "not the source's value"
    refuses math/exp10_tables.hpp 's/{0x1\.0163da9fb3335p+0, 0x1\.b61299ab8cdb7p-54}/{0x1.0163da9fb3335p+0, 0x1.b61299ab8cdb8p-54}/' \
        "tail 1 of 2^(i/128) is not the nearest double"
    ;;
decimal_reading)
    refuses format/decimal_reading.cpp 's/0x1p-59 : 0x1p-101/0x1p-59 : 0x1p-102/' \
        "smaller than the proven bound"
    refuses format/decimal_reading.cpp 's/0x1p-59 : 0x1p-101/0x1p-60 : 0x1p-101/' \
        "smaller than the proven bound"
    refuses format/powers_of_ten.hpp 's/{0x1\.8f2b061aea072p-964, -0x1\.f115310523085p-1018}/{0x1.8f2b061aea073p-964, -0x1.f115310523085p-1018}/' \
        "head of 1e-290 is not the nearest double"
    ;;
esac
exit $failed
