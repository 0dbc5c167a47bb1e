#!/bin/sh
# SPDX-License-Identifier: MIT
# The proof of sin and cos refuses a bound below the proven one: a copy of the
# sources with FAST_PATH_BOUND = 2^-69 (the proof gives 2^-68.07), then with
# ACCURATE_ERROR_LOG2 = 1 (2 units, the proof gives 3.62), each must make prove.py
# exit 1 and say so. It reuses Gappa's outputs of proof.sin_cos (same scripts), so
# it runs after it.
#   sin_cos_bounds_below.sh PYTHON SOURCE_DIR WORK_DIR
set -u
python=$1
source=$2
work=$3
status=0
for case in 's/FAST_PATH_BOUND = 0x1p-68;/FAST_PATH_BOUND = 0x1p-69;/' \
            's/ACCURATE_ERROR_LOG2 = 2;/ACCURATE_ERROR_LOG2 = 1;/'; do
    copy=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-proof-XXXXXX")
    mkdir -p "$copy/src/suncoord/math"
    for f in trig_tables.hpp sin_cos.cpp sin_cos_accurate.cpp sin_cos_detail.hpp; do
        cp "$source/src/suncoord/math/$f" "$copy/src/suncoord/math/"
    done
    sed -i "$case" "$copy/src/suncoord/math/sin_cos_detail.hpp"
    if cmp -s "$source/src/suncoord/math/sin_cos_detail.hpp" \
        "$copy/src/suncoord/math/sin_cos_detail.hpp"; then
        echo "FAIL: $case changes nothing in sin_cos_detail.hpp"
        status=1
    fi
    "$python" "$source/src/suncoord/math/proofs/sin_cos/prove.py" --reuse "$copy" "$work" \
        >"$copy/out.txt" 2>&1
    code=$?
    if [ $code -eq 77 ]; then
        rm -rf "$copy"
        exit 77
    fi
    if [ $code -ne 1 ] || ! grep -q 'below what the proof needs' "$copy/out.txt"; then
        echo "FAIL: with $case prove.py exits $code:"
        cat "$copy/out.txt"
        status=1
    else
        echo "ok: with $case prove.py refuses the bound"
    fi
    rm -rf "$copy"
done
exit $status
