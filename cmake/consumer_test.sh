#!/bin/sh
# Tests of an installed suncoord, run by ctest:
#   consumer_test.sh install               install the build tree into the prefix
#   consumer_test.sh find_package WORKDIR  build examples/ with find_package
#   consumer_test.sh pkg_config WORKDIR    build examples/ with pkg-config
#   consumer_test.sh man_page WORKDIR      check the installed manual page
# The built example must print, for each date of the list below, the same
# line as the installed program's table for that start date.
# Settings come from the environment (see cmake/install.cmake):
# SUNCOORD_BUILD_DIR, SUNCOORD_SOURCE_DIR, SUNCOORD_PREFIX, SUNCOORD_LIBDIR,
# SUNCOORD_MANDIR, SUNCOORD_VERSION, SUNCOORD_CXX, SUNCOORD_CMAKE.
# Exit status: 0 passed, 1 failed, 77 a tool the test needs is missing.
set -eu

mode=$1
work=${2:-}
prefix=$SUNCOORD_PREFIX
source_dir=$SUNCOORD_SOURCE_DIR
# The outer make's job server is not ours to use.
unset MAKEFLAGS MFLAGS MAKELEVEL

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Start dates, year month day: modern, the J2000 noon, the last day of the
# Julian calendar, the first Gregorian one, and a date before the era.
dates='1990 1 1.0
2000 1 1.5
1582 10 4.75
1582 10 15.0
-500 3 15.25'

# compare_with_table EXAMPLE: runs EXAMPLE and the installed program for
# every date and compares their lines byte for byte.
compare_with_table() {
    example=$1
    echo "$dates" | while read -r year month day; do
        printf '%s\n%s\n%s\n1\n0\n' "$year" "$month" "$day" |
            "$prefix/bin/suncoord" > "$work/program.out" ||
            fail "suncoord failed for $year $month $day"
        prompts=$(LC_ALL=C grep -o -- '-----> ' "$work/program.out" | wc -l)
        [ "$prompts" -eq 5 ] || fail "suncoord printed $prompts prompts, not 5"
        # The table line follows the last prompt on the same line.
        LC_ALL=C sed 's/^.*-----> //' "$work/program.out" > "$work/table.out"
        [ "$(wc -l < "$work/table.out")" -eq 1 ] || fail "suncoord printed no single table line"
        "$example" "$year" "$month" "$day" > "$work/example.out" ||
            fail "$example failed for $year $month $day"
        if ! cmp -s "$work/table.out" "$work/example.out"; then
            echo "table:   $(cat "$work/table.out")" >&2
            echo "example: $(cat "$work/example.out")" >&2
            fail "lines differ for $year $month $day"
        fi
        echo "same line for $year $month $day:$(cat "$work/example.out")"
    done
}

fresh_work_dir() {
    rm -rf "$work"
    mkdir -p "$work"
}

case $mode in
install)
    rm -rf "$prefix"
    "$SUNCOORD_CMAKE" --install "$SUNCOORD_BUILD_DIR" --prefix "$prefix"
    for file in bin/suncoord "$SUNCOORD_LIBDIR/libsuncoord.a" \
        "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfig.cmake" \
        "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfigVersion.cmake" \
        "$SUNCOORD_LIBDIR/pkgconfig/suncoord.pc" "$SUNCOORD_MANDIR/man1/suncoord.1"; do
        [ -f "$prefix/$file" ] || fail "not installed: $file"
    done
    # Every header of the source tree, and nothing else, in its folder.
    diff -r "$source_dir/src/suncoord" "$prefix/include/suncoord" -x '*.cpp' ||
        fail "installed headers differ from src/suncoord"
    if find "$prefix/include" -type f ! -name '*.hpp' | grep .; then
        fail "files other than headers under include/"
    fi
    ;;
find_package)
    fresh_work_dir
    "$SUNCOORD_CMAKE" -S "$source_dir/examples" -B "$work/build" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$SUNCOORD_CXX" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
    found=$(sed -n 's/^suncoord_DIR:PATH=//p' "$work/build/CMakeCache.txt")
    [ "$found" = "$prefix/$SUNCOORD_LIBDIR/cmake/suncoord" ] ||
        fail "find_package found '$found', not the package in $prefix"
    "$SUNCOORD_CMAKE" --build "$work/build"
    compare_with_table "$work/build/sun_position"
    ;;
pkg_config)
    if ! command -v pkg-config > /dev/null 2>&1; then
        echo "pkg-config is not installed: skipped"
        exit 77
    fi
    fresh_work_dir
    PKG_CONFIG_PATH=$prefix/$SUNCOORD_LIBDIR/pkgconfig
    export PKG_CONFIG_PATH
    version=$(pkg-config --modversion suncoord)
    [ "$version" = "$SUNCOORD_VERSION" ] || fail "pkg-config reports version '$version'"
    found=$(pkg-config --variable=prefix suncoord)
    [ "$found" = "$prefix" ] || fail "suncoord.pc names the prefix '$found', not $prefix"
    flags=$(pkg-config --cflags --libs suncoord)
    echo "pkg-config --cflags --libs suncoord: $flags"
    # shellcheck disable=SC2086 # the flags are separate words
    "$SUNCOORD_CXX" -std=c++20 -ffp-contract=off -Wall -Wextra -Wpedantic -Wconversion -Wshadow \
        "$source_dir/examples/sun_position.cpp" $flags -o "$work/sun_position"
    compare_with_table "$work/sun_position"
    ;;
man_page)
    page=$prefix/$SUNCOORD_MANDIR/man1/suncoord.1
    [ -f "$page" ] || fail "no manual page at $page"
    if ! command -v groff > /dev/null 2>&1; then
        echo "groff is not installed: skipped"
        exit 77
    fi
    fresh_work_dir
    groff -man -ww -z "$page" 2> "$work/groff.err" || fail "groff failed on $page"
    if [ -s "$work/groff.err" ]; then
        cat "$work/groff.err" >&2
        fail "groff warns about $page"
    fi
    # The rendered page has its sections, in plain text.
    groff -man -Tascii -P-c -P-b -P-u "$page" > "$work/page.txt" 2> "$work/groff.err"
    [ ! -s "$work/groff.err" ] || fail "groff warns when rendering $page"
    for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES; do
        grep -q "^$section\$" "$work/page.txt" || fail "no section $section in $page"
    done
    echo "groff -man -ww: no warnings for $page"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
