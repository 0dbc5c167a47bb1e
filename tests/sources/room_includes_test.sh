#!/bin/sh
# SPDX-License-Identifier: MIT
# The rooms of the library (src/suncoord/*/) stand one above another, and a room includes
# only its own headers, the public headers of include/suncoord/, and the rooms below it:
#   math, calendar, engine, format, frames, arguments, sun (the lowest first).
# An include up the order, a room missing from the order, or suncoord/internal.hpp in a
# room fails, naming the file and the include.
#   room_includes_test.sh SOURCE_TREE
set -eu
root=$1
order="math calendar engine format frames arguments sun"
rank() {
    k=0
    for room in $order; do
        [ "$room" = "$1" ] && { echo "$k"; return; }
        k=$((k + 1))
    done
    echo none
}
status=0
edges=0
for dir in "$root"/src/suncoord/*/; do
    room=$(basename "$dir")
    own=$(rank "$room")
    if [ "$own" = none ]; then
        echo "src/suncoord/$room/: a room missing from the order of $0 ($order)"
        status=1
        continue
    fi
    for file in $(cd "$root" && find "src/suncoord/$room" -name '*.hpp' -o -name '*.cpp' | LC_ALL=C sort); do
        for include in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(suncoord/[^"]*\)".*|\1|p' "$root/$file"); do
            case $include in
            suncoord/internal.hpp)
                echo "$file: includes $include, the whole library, from the room $room"
                status=1
                continue ;;
            suncoord/*/*) ;;
            *) continue ;;
            esac
            other=${include#suncoord/}
            other=${other%%/*}
            [ "$other" = "$room" ] && continue
            edges=$((edges + 1))
            theirs=$(rank "$other")
            if [ "$theirs" = none ] || [ "$theirs" -ge "$own" ]; then
                echo "$file: includes $include, from the room $room up to the room $other ($order, the lowest first)"
                status=1
            fi
        done
    done
done
[ "$edges" -gt 10 ] || { echo "only $edges includes between the rooms under $root/src/suncoord"; exit 1; }
[ "$status" -eq 0 ] && echo "$edges includes between the rooms, each down the order $order"
exit "$status"
