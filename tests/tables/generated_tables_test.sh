#!/bin/sh
# SPDX-License-Identifier: MIT
# The generated constant tables are what their generators write: each generator
# is run again and its output compared, byte for byte, with the committed file.
#   sh generated_tables_test.sh SOURCE_DIR PYTHON
set -u
source_dir=$1
python=$2
failed=0
for pair in \
    "math/generate_trig_tables.py math/trig_tables.hpp" \
    "math/make_exp10_tables.py math/exp10_tables.hpp" \
    "format/make_powers_of_ten.py format/powers_of_ten.hpp"; do
    set -- $pair
    generator=$source_dir/src/suncoord/$1
    table=$source_dir/src/suncoord/$2
    written=$(mktemp) || exit 1
    if ! "$python" "$generator" > "$written"; then
        echo "FAIL: $1 did not run"
        failed=1
    elif ! cmp -s "$written" "$table"; then
        echo "FAIL: src/suncoord/$2 is not what $1 writes:"
        diff "$table" "$written" | head -20
        failed=1
    else
        echo "ok: src/suncoord/$2"
    fi
    rm -f "$written"
done
exit $failed
