#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source of the library and of the program (src/) opens with
# suncoord/unfused.hpp, its first include, and closes with suncoord/unfused_end.hpp,
# its last line: without them a compiler's flags may fuse its arithmetic.
#   unfused_sources_test.sh SOURCE_TREE
set -eu
root=$1
status=0
count=0
for source in $(cd "$root" && find src -name '*.cpp' | LC_ALL=C sort); do
    count=$((count + 1))
    first=$(grep -m 1 '^#include' "$root/$source" || true)
    last=$(grep -v '^[[:space:]]*$' "$root/$source" | tail -n 1)
    if [ "$first" != '#include "suncoord/unfused.hpp"' ]; then
        echo "$source: the first include is ${first:-missing}, not \"suncoord/unfused.hpp\""
        status=1
    fi
    if [ "$last" != '#include "suncoord/unfused_end.hpp"' ]; then
        echo "$source: the last line is not #include \"suncoord/unfused_end.hpp\""
        status=1
    fi
done
[ "$count" -gt 40 ] || { echo "only $count sources under $root/src"; exit 1; }
[ "$status" -eq 0 ] && echo "$count sources open with suncoord/unfused.hpp and close with suncoord/unfused_end.hpp"
exit "$status"
