#!/bin/sh
# SPDX-License-Identifier: MIT
# Tests of an installed suncoord, run by ctest:
#   consumer_test.sh install               install the build tree into the prefix
#   consumer_test.sh packager WORKDIR      configure the source tree anew without
#                                          GoogleTest and Google Benchmark, build
#                                          the default target and install it
#   consumer_test.sh subproject WORKDIR    suncoord added to another project
#   consumer_test.sh find_package WORKDIR  build examples/ as C++17 with find_package
#   consumer_test.sh pkg_config WORKDIR    build examples/ as C++17 with pkg-config
#   consumer_test.sh man_page WORKDIR      check the installed manual page
#   consumer_test.sh symbols WORKDIR       the shared library's name and exported
#                                          symbols
# The built example must print, for each date of the list below, the same
# line as the installed program's table for that start date.
# Settings come from the environment (see cmake/install.cmake):
# SUNCOORD_BUILD_DIR, SUNCOORD_SOURCE_DIR, SUNCOORD_PREFIX,
# SUNCOORD_LIBRARY_KIND (static or shared), SUNCOORD_BINDIR, SUNCOORD_LIBDIR,
# SUNCOORD_INCLUDEDIR, SUNCOORD_MANDIR, SUNCOORD_DOCDIR, SUNCOORD_VERSION,
# SUNCOORD_SOVERSION, SUNCOORD_CXX, SUNCOORD_CMAKE; SUNCOORD_JOBS (default 4)
# for the packager's build; SUNCOORD_FIND_BY_DIR=yes when find_package must
# be given the package's directory.
# Exit status: 0 passed, 1 failed, 77 a tool the test needs is missing.
set -eu

mode=$1
work=${2:-}
prefix=$SUNCOORD_PREFIX
source_dir=$SUNCOORD_SOURCE_DIR
libdir=$prefix/$SUNCOORD_LIBDIR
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
# every date and compares their lines byte for byte. A shared library is
# found by the program's run path; the example, built by pkg-config's
# flags, has none, so the library directory is named to it.
compare_with_table() {
    example=$1
    echo "$dates" | while read -r year month day; do
        printf '%s\n%s\n%s\n1\n0\n' "$year" "$month" "$day" |
            "$prefix/$SUNCOORD_BINDIR/suncoord" > "$work/program.out" ||
            fail "suncoord failed for $year $month $day"
        prompts=$(LC_ALL=C grep -o -- '-----> ' "$work/program.out" | wc -l)
        [ "$prompts" -eq 5 ] || fail "suncoord printed $prompts prompts, not 5"
        # The table line follows the last prompt on the same line.
        LC_ALL=C sed 's/^.*-----> //' "$work/program.out" > "$work/table.out"
        [ "$(wc -l < "$work/table.out")" -eq 1 ] || fail "suncoord printed no single table line"
        LD_LIBRARY_PATH=$libdir "$example" "$year" "$month" "$day" > "$work/example.out" ||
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

# check_installed: the files of an install into $prefix, by library kind.
check_installed() {
    so=libsuncoord.so
    for file in "$SUNCOORD_BINDIR/suncoord" \
        "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfig.cmake" \
        "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfigVersion.cmake" \
        "$SUNCOORD_LIBDIR/pkgconfig/suncoord.pc" "$SUNCOORD_MANDIR/man1/suncoord.1" \
        "$SUNCOORD_DOCDIR/copyright" "$SUNCOORD_DOCDIR/README.md"; do
        [ -f "$prefix/$file" ] || fail "not installed: $file"
    done
    # The documents of docs/ beside the README, as in the sources.
    for document in "$source_dir"/docs/*.md; do
        [ -e "$document" ] || continue
        cmp -s "$document" "$prefix/$SUNCOORD_DOCDIR/docs/$(basename "$document")" ||
            fail "not installed as it is: docs/$(basename "$document")"
    done
    grep -q 'License: Expat' "$prefix/$SUNCOORD_DOCDIR/copyright" ||
        fail "the installed copyright file states no licence"
    case $SUNCOORD_LIBRARY_KIND in
    static)
        [ -f "$libdir/libsuncoord.a" ] || fail "not installed: $SUNCOORD_LIBDIR/libsuncoord.a"
        if ls "$libdir/$so"* > /dev/null 2>&1; then
            fail "a shared library installed by a static build"
        fi
        ;;
    shared)
        [ -f "$libdir/$so.$SUNCOORD_VERSION" ] || fail "not installed: $so.$SUNCOORD_VERSION"
        [ "$(readlink "$libdir/$so.$SUNCOORD_SOVERSION")" = "$so.$SUNCOORD_VERSION" ] ||
            fail "$so.$SUNCOORD_SOVERSION is not a link to $so.$SUNCOORD_VERSION"
        [ "$(readlink "$libdir/$so")" = "$so.$SUNCOORD_SOVERSION" ] ||
            fail "$so is not a link to $so.$SUNCOORD_SOVERSION"
        [ ! -e "$libdir/libsuncoord.a" ] || fail "a static library installed by a shared build"
        ;;
    *)
        fail "unknown library kind $SUNCOORD_LIBRARY_KIND"
        ;;
    esac
    # The public headers, and nothing else, in their folder.
    includes=$prefix/$SUNCOORD_INCLUDEDIR
    installed=$(cd "$includes/suncoord" && find . -type f | sort | tr '\n' ' ')
    expected="./accuracy.hpp ./calendar.hpp ./export.hpp ./format.hpp ./frames.hpp ./position.hpp ./positions.hpp ./suncoord.hpp ./time_scales.hpp ./version.hpp "
    [ "$installed" = "$expected" ] ||
        fail "installed headers are '$installed', not '$expected'"
    for header in calendar export format frames position positions suncoord time_scales; do
        cmp -s "$source_dir/include/suncoord/$header.hpp" "$includes/suncoord/$header.hpp" ||
            fail "installed $header.hpp differs from include/suncoord"
    done
    # Every internal header is in a folder of src/suncoord (sun/, engine/, ...), every
    # installed one in include/suncoord: no folder is installed, and no installed header
    # includes a header from a folder.
    if find "$includes/suncoord" -mindepth 1 -type d | grep .; then
        fail "a folder of internal headers is installed"
    fi
    if find "$includes" -type f ! -name '*.hpp' | grep .; then
        fail "files other than headers under $SUNCOORD_INCLUDEDIR/"
    fi
    if grep -rl '#include "suncoord/[a-z_]*/' "$includes"; then
        fail "an installed header includes an internal one"
    fi
    echo "installed: $(cd "$prefix" && find . ! -type d | wc -l) files ($SUNCOORD_LIBRARY_KIND library)"
}

# check_components: the three components, one per Debian package. library
# holds the shared library and its soname link only (nothing when the
# library is static), development the files to build with and no program,
# program the program, its manual page and documents and no library file;
# together they are the whole install.
check_components() {
    for component in library development program; do
        rm -rf "${work:?}/$component"
        mkdir -p "$work/$component"
        "$SUNCOORD_CMAKE" --install "$SUNCOORD_BUILD_DIR" --prefix "$work/$component" \
            --component "$component" > /dev/null
    done
    files() { (cd "$1" && find . ! -type d | sort); }
    so=libsuncoord.so
    case $SUNCOORD_LIBRARY_KIND in
    shared)
        expected=$(printf '%s\n' "./$SUNCOORD_LIBDIR/$so.$SUNCOORD_SOVERSION" \
            "./$SUNCOORD_LIBDIR/$so.$SUNCOORD_VERSION" | sort)
        ;;
    *) expected= ;;
    esac
    [ "$(files "$work/library")" = "$expected" ] ||
        { files "$work/library" >&2; fail "the library component is not the shared library alone"; }
    development=$work/development
    for file in "$SUNCOORD_INCLUDEDIR/suncoord/suncoord.hpp" \
        "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfig.cmake" \
        "$SUNCOORD_LIBDIR/pkgconfig/suncoord.pc"; do
        [ -f "$development/$file" ] || fail "development holds no $file"
    done
    case $SUNCOORD_LIBRARY_KIND in
    shared) [ -L "$development/$SUNCOORD_LIBDIR/$so" ] || fail "development holds no link name" ;;
    *) [ -f "$development/$SUNCOORD_LIBDIR/libsuncoord.a" ] || fail "development holds no static library" ;;
    esac
    [ ! -e "$development/$SUNCOORD_BINDIR" ] || fail "development holds a program"
    [ ! -e "$development/$SUNCOORD_MANDIR" ] || fail "development holds a manual page"
    if ls "$development/$SUNCOORD_LIBDIR/$so".* > /dev/null 2>&1; then
        fail "development holds the shared library itself"
    fi
    program=$work/program
    for file in "$SUNCOORD_BINDIR/suncoord" "$SUNCOORD_MANDIR/man1/suncoord.1" \
        "$SUNCOORD_DOCDIR/copyright" "$SUNCOORD_DOCDIR/README.md"; do
        [ -f "$program/$file" ] || fail "program holds no $file"
    done
    [ ! -e "$program/$SUNCOORD_LIBDIR" ] || fail "program holds library files"
    [ ! -e "$program/$SUNCOORD_INCLUDEDIR" ] || fail "program holds headers"
    (files "$work/library"; files "$work/development"; files "$work/program") |
        sort > "$work/components.txt"
    files "$prefix" > "$work/whole.txt"
    cmp -s "$work/components.txt" "$work/whole.txt" ||
        fail "library, development and program together are not the whole install"
    echo "components: library $(files "$work/library" | wc -l) files," \
        "development $(files "$work/development" | wc -l) files," \
        "program $(files "$work/program" | wc -l) files"
}

case $mode in
install)
    rm -rf "$prefix"
    "$SUNCOORD_CMAKE" --install "$SUNCOORD_BUILD_DIR" --prefix "$prefix"
    check_installed
    ;;
packager)
    fresh_work_dir
    build=$SUNCOORD_BUILD_DIR
    rm -rf "$build" "$prefix"
    case $SUNCOORD_LIBRARY_KIND in
    shared) shared=ON ;;
    *) shared=OFF ;;
    esac
    # Neither GoogleTest nor Google Benchmark, as on a machine with only
    # CMake and a compiler: one line says so, and the configure goes on.
    "$SUNCOORD_CMAKE" -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$SUNCOORD_CXX" -DBUILD_SHARED_LIBS=$shared \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        -DCMAKE_INSTALL_LIBDIR="$SUNCOORD_LIBDIR" \
        -DCMAKE_INSTALL_INCLUDEDIR="$SUNCOORD_INCLUDEDIR" \
        > "$work/configure.out" 2> "$work/configure.err" ||
        { cat "$work/configure.out" "$work/configure.err" >&2; fail "configure failed"; }
    notice='GoogleTest not found (Debian: libgtest-dev): tests are not built'
    if [ "$(cat "$work/configure.err")" != "$notice" ]; then
        echo "configure wrote on standard error:" >&2
        cat "$work/configure.err" >&2
        fail "not the one line about GoogleTest"
    fi
    echo "configure: $notice"
    "$SUNCOORD_CMAKE" --build "$build" -j "${SUNCOORD_JOBS:-4}" > "$work/build.out" 2>&1 ||
        { cat "$work/build.out" >&2; fail "build failed"; }
    # The default build makes the program and the library only: no test,
    # benchmark, accuracy check or fuzz target.
    (cd "$build" && find . -path ./CMakeFiles -prune -o -type f \
        \( -perm -u+x -o -name '*.a' -o -name '*.so*' \) -print) | sort > "$work/built.txt"
    case $SUNCOORD_LIBRARY_KIND in
    shared) library=./libsuncoord.so.$SUNCOORD_VERSION ;;
    *) library=./libsuncoord.a ;;
    esac
    printf '%s\n' "$library" ./libsuncoord_program.a ./suncoord | sort > "$work/expected.txt"
    if ! cmp -s "$work/expected.txt" "$work/built.txt"; then
        diff "$work/expected.txt" "$work/built.txt" >&2 || true
        fail "the default build made other programs or libraries than these"
    fi
    echo "built: $(tr '\n' ' ' < "$work/built.txt")"
    "$SUNCOORD_CMAKE" --install "$build" --prefix "$prefix" > "$work/install.out"
    check_installed
    check_components
    ;;
subproject)
    # suncoord inside another project (add_subdirectory, as FetchContent
    # does) that has a program, a test and install rules of its own, with
    # no build type. In every case none of suncoord's tests are defined,
    # CPack is left to the parent, the parent's build type stays unset, and
    # the parent's program prints the table's first line. Then, by what the
    # parent asks for:
    #   nothing                  the library alone is built, and the
    #                            parent's install holds its program alone;
    #   SUNCOORD_INSTALL         the library and the files to build with are
    #                            installed too, no program and no manual page;
    #   SUNCOORD_INSTALL and     the program suncoord is built and installed
    #   SUNCOORD_BUILD_PROGRAM   with its manual page and documents, and it
    #                            prints the golden dialogue.
    fresh_work_dir
    mkdir "$work/parent"
    {
        echo 'cmake_minimum_required(VERSION 3.21)'
        echo 'project(parent LANGUAGES CXX)'
        echo 'include(CTest)'
        echo "add_subdirectory(\"$source_dir\" suncoord)"
        echo "add_executable(sun_position \"$source_dir/examples/sun_position.cpp\")"
        echo 'target_link_libraries(sun_position PRIVATE suncoord::core)'
        echo 'add_test(NAME parent.runs COMMAND sun_position 1990 1 1.0)'
        echo 'install(TARGETS sun_position)'
    } > "$work/parent/CMakeLists.txt"
    LC_ALL=C sed -n 's/^.*-----> //p' "$source_dir/tests/data/pins/dialogues/basic-1990.out" |
        head -n 1 > "$work/first-line"
    dialogue=$source_dir/tests/data/pins/dialogues/basic-1990
    for case in nothing install install+program; do
        build=$work/build-$case
        root=$work/root-$case
        case $case in
        nothing) options= ;;
        install) options=-DSUNCOORD_INSTALL=ON ;;
        install+program) options="-DSUNCOORD_INSTALL=ON -DSUNCOORD_BUILD_PROGRAM=ON" ;;
        esac
        # shellcheck disable=SC2086 # the options are separate words
        "$SUNCOORD_CMAKE" -S "$work/parent" -B "$build" -DCMAKE_CXX_COMPILER="$SUNCOORD_CXX" \
            $options > "$work/configure-$case.out" 2>&1 ||
            { cat "$work/configure-$case.out" >&2; fail "the parent does not configure ($case)"; }
        "$SUNCOORD_CMAKE" --build "$build" -j "${SUNCOORD_JOBS:-4}" > "$work/build-$case.out" 2>&1 ||
            { cat "$work/build-$case.out" >&2; fail "the parent does not build ($case)"; }
        (cd "$build" && ctest -N) > "$work/tests-$case.txt"
        grep -q '^Total Tests: 1$' "$work/tests-$case.txt" ||
            { cat "$work/tests-$case.txt" >&2; fail "the parent sees tests besides its own ($case)"; }
        [ ! -e "$build/suncoord/tests" ] || fail "suncoord's tests were configured in the parent ($case)"
        [ ! -e "$build/CPackConfig.cmake" ] || fail "suncoord set up CPack for the parent ($case)"
        build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
        [ -z "$build_type" ] || fail "suncoord set the parent's build type to '$build_type' ($case)"
        "$build/sun_position" 1990 1 1.0 > "$work/example.out"
        cmp -s "$work/first-line" "$work/example.out" ||
            fail "the parent's program does not print the table's first line ($case)"

        # What was built of suncoord: programs and libraries.
        (cd "$build/suncoord" && find . -path '*/CMakeFiles' -prune -o -type f \
            \( -perm -u+x -o -name '*.a' -o -name '*.so*' \) -print) | sort > "$work/built.txt"
        case $case in
        install+program) expected='./libsuncoord.a ./libsuncoord_program.a ./suncoord' ;;
        *) expected=./libsuncoord.a ;;
        esac
        [ "$(tr '\n' ' ' < "$work/built.txt")" = "$expected " ] ||
            { cat "$work/built.txt" >&2; fail "the parent built of suncoord other than $expected ($case)"; }

        # What the parent's install holds.
        "$SUNCOORD_CMAKE" --install "$build" --prefix "$root" > /dev/null
        (cd "$root" && find . ! -type d | sort) > "$work/installed-$case.txt"
        has() { grep -qx "./$1" "$work/installed-$case.txt"; }
        suncoord_files=$(grep -cv '^\./bin/sun_position$' "$work/installed-$case.txt" || true)
        case $case in
        nothing)
            [ "$suncoord_files" -eq 0 ] ||
                { cat "$work/installed-$case.txt" >&2; fail "the parent's install holds suncoord's files"; }
            ;;
        *)
            for file in "$SUNCOORD_LIBDIR/libsuncoord.a" "$SUNCOORD_INCLUDEDIR/suncoord/suncoord.hpp" \
                "$SUNCOORD_LIBDIR/cmake/suncoord/suncoordConfig.cmake" \
                "$SUNCOORD_LIBDIR/pkgconfig/suncoord.pc" "$SUNCOORD_DOCDIR/copyright"; do
                has "$file" || fail "the parent's install holds no $file ($case)"
            done
            ;;
        esac
        case $case in
        install+program)
            for file in "$SUNCOORD_BINDIR/suncoord" "$SUNCOORD_MANDIR/man1/suncoord.1" \
                "$SUNCOORD_DOCDIR/README.md"; do
                has "$file" || fail "the parent's install holds no $file ($case)"
            done
            "$root/$SUNCOORD_BINDIR/suncoord" < "$dialogue.in" > "$work/dialogue.out" ||
                fail "the installed suncoord failed ($case)"
            cmp -s "$dialogue.out" "$work/dialogue.out" ||
                fail "the installed suncoord does not print $dialogue.out ($case)"
            ;;
        *)
            for file in "$SUNCOORD_BINDIR/suncoord" "$SUNCOORD_MANDIR/man1/suncoord.1" \
                "$SUNCOORD_DOCDIR/README.md"; do
                ! has "$file" || fail "the parent's install holds $file, not asked for ($case)"
            done
            ;;
        esac
        echo "subproject, $case asked for: built $(tr '\n' ' ' < "$work/built.txt")and installed" \
            "$suncoord_files files of suncoord; no suncoord tests, no build type set"
    done
    ;;
find_package)
    fresh_work_dir
    # A library directory that CMake does not search under the prefix (lib64
    # on Debian) is named to find_package.
    if [ "${SUNCOORD_FIND_BY_DIR:-}" = yes ]; then
        find_hint=-Dsuncoord_DIR=$libdir/cmake/suncoord
    else
        find_hint=-DCMAKE_PREFIX_PATH=$prefix
    fi
    "$SUNCOORD_CMAKE" -S "$source_dir/examples" -B "$work/build" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$SUNCOORD_CXX" \
        -DCMAKE_CXX_STANDARD=17 -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF \
        "$find_hint" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
    found=$(sed -n 's/^suncoord_DIR:[A-Z]*=//p' "$work/build/CMakeCache.txt")
    [ "$found" = "$libdir/cmake/suncoord" ] ||
        fail "find_package found '$found', not the package in $prefix"
    "$SUNCOORD_CMAKE" --build "$work/build" --verbose > "$work/build.out" 2>&1 ||
        { cat "$work/build.out" >&2; fail "the example does not build"; }
    # Built as C++17 (the package asks for no more) with the installed
    # headers; the package passes none of the library's own flags on.
    grep -q -- '-std=c++17' "$work/build.out" || fail "the example was not compiled as C++17"
    grep -q -- "$prefix/$SUNCOORD_INCLUDEDIR" "$work/build.out" ||
        fail "the example was not compiled with $SUNCOORD_INCLUDEDIR"
    targets=$libdir/cmake/suncoord/suncoordTargets.cmake
    if grep -n 'INTERFACE_COMPILE_OPTIONS\|INTERFACE_LINK_OPTIONS\|suncoord::options' "$targets"; then
        fail "the CMake package passes compile or link options on"
    fi
    compare_with_table "$work/build/sun_position"
    ;;
pkg_config)
    if ! command -v pkg-config > /dev/null 2>&1; then
        echo "pkg-config is not installed: skipped"
        exit 77
    fi
    fresh_work_dir
    PKG_CONFIG_PATH=$libdir/pkgconfig
    export PKG_CONFIG_PATH
    version=$(pkg-config --modversion suncoord)
    [ "$version" = "$SUNCOORD_VERSION" ] || fail "pkg-config reports version '$version'"
    # The file finds the prefix from its own place.
    found=$(pkg-config --variable=prefix suncoord)
    [ "$(cd "$found" && pwd -P)" = "$(cd "$prefix" && pwd -P)" ] ||
        fail "suncoord.pc names the prefix '$found', not $prefix"
    found=$(pkg-config --variable=includedir suncoord)
    [ "$(cd "$found" && pwd -P)" = "$(cd "$prefix/$SUNCOORD_INCLUDEDIR" && pwd -P)" ] ||
        fail "suncoord.pc names the include directory '$found'"
    flags=$(pkg-config --cflags --libs suncoord)
    echo "pkg-config --cflags --libs suncoord: $flags"
    # shellcheck disable=SC2086 # the flags are separate words
    "$SUNCOORD_CXX" -std=c++17 -ffp-contract=off -Wall -Wextra -Wpedantic -Wconversion -Wshadow \
        "$source_dir/examples/sun_position.cpp" $flags -o "$work/sun_position"
    compare_with_table "$work/sun_position"
    ;;
man_page)
    page=$prefix/$SUNCOORD_MANDIR/man1/suncoord.1
    [ -f "$page" ] || fail "no manual page at $page"
    # It names the installed documentation directory, configured in.
    if grep -n '@' "$page"; then
        fail "the manual page holds an unconfigured @NAME@"
    fi
    grep -q "^\.IR\{0,1\} /.*/$SUNCOORD_DOCDIR" "$page" ||
        fail "the manual page names no documentation directory ending in $SUNCOORD_DOCDIR"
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
symbols)
    for tool in nm readelf c++filt; do
        if ! command -v "$tool" > /dev/null 2>&1; then
            echo "$tool is not installed: skipped"
            exit 77
        fi
    done
    fresh_work_dir
    library=$libdir/libsuncoord.so.$SUNCOORD_VERSION
    soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\]$/\1/p')
    [ "$soname" = "libsuncoord.so.$SUNCOORD_SOVERSION" ] || fail "soname '$soname'"
    # The exported symbols are exactly the routines marked SUNCOORD_API in
    # the installed headers, each once, all in namespace suncoord.
    # The type information of plain function types that clang's
    # -fsanitize=function adds to an instrumented build is not the library's.
    nm -D --defined-only "$library" | awk '{ print $3 }' | c++filt |
        grep -v '^typeinfo \(name \)\{0,1\}for [^()]* ([^()]*)$' > "$work/exported.txt" || true
    if grep -v '^suncoord::[a-z0-9_]*(' "$work/exported.txt"; then
        fail "symbols exported other than the routines of namespace suncoord"
    fi
    sed 's/^suncoord::\([a-z0-9_]*\)(.*$/\1/' "$work/exported.txt" | sort > "$work/exported-names.txt"
    find "$prefix/$SUNCOORD_INCLUDEDIR/suncoord" -name '*.hpp' -exec cat {} + |
        sed -n 's/^SUNCOORD_API [^(]*[ *&]\([a-z0-9_]*\)(.*$/\1/p' | sort > "$work/marked.txt"
    [ -s "$work/marked.txt" ] || fail "no routine marked SUNCOORD_API in the installed headers"
    if ! cmp -s "$work/marked.txt" "$work/exported-names.txt"; then
        echo "marked in the headers (<) against exported (>):" >&2
        diff "$work/marked.txt" "$work/exported-names.txt" >&2 || true
        fail "the exported symbols are not the marked routines"
    fi
    # Every symbol this soname has exported since its first release is still exported.
    baseline=$source_dir/packaging/$soname.symbols
    [ -f "$baseline" ] || fail "no list of the symbols of $soname (packaging/$soname.symbols)"
    sed 's/unsigned int\([,)]\)/unsigned long\1/g' "$work/exported.txt" | LC_ALL=C sort \
        > "$work/exported-sorted.txt"
    grep -v '^#' "$baseline" | LC_ALL=C sort > "$work/baseline.txt"
    missing=$(LC_ALL=C comm -23 "$work/baseline.txt" "$work/exported-sorted.txt")
    if [ -n "$missing" ]; then
        echo "$missing" >&2
        fail "symbols of $soname's first release are no longer exported: a new SOVERSION"
    fi
    echo "$soname exports $(wc -l < "$work/exported.txt") symbols, the routines marked SUNCOORD_API," \
        "$(wc -l < "$work/baseline.txt") of them since its first release"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
