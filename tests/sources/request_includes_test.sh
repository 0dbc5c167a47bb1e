#!/bin/sh
# SPDX-License-Identifier: MIT
# The request (src/program/request/) is every door's and leans on none: its sources
# include the request's own headers, the library's (suncoord/) and the standard
# library's, never a door's (program/dialogue/, cli/, output/, platform/, the Python
# or web bindings) nor a binding's tools (pybind11, Python.h, emscripten).
#   request_includes_test.sh SOURCE_TREE
set -eu
root=$1
status=0
count=0
for source in $(cd "$root" && find src/program/request -name '*.[ch]pp' | LC_ALL=C sort); do
    count=$((count + 1))
    # Every include, as written after #include.
    grep -E '^[[:space:]]*#[[:space:]]*include' "$root/$source" |
        sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//' >"${TMPDIR:-/tmp}/request_includes.$$"
    while IFS= read -r included; do
        case "$included" in
            '"program/request/'*|'"suncoord/'*) ;;
            '<pybind11/'*|'<Python.h>'|'<emscripten'*) echo "$source: includes $included"; status=1 ;;
            '<'*) ;;
            *) echo "$source: includes $included"; status=1 ;;
        esac
    done <"${TMPDIR:-/tmp}/request_includes.$$"
    rm -f "${TMPDIR:-/tmp}/request_includes.$$"
done
[ "$count" -gt 0 ] || { echo "no sources under $root/src/program/request"; exit 1; }
[ "$status" -eq 0 ] && echo "$count sources of the request include no door's header"
exit "$status"
