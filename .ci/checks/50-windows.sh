#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows build: cross-compiled with mingw-w64 (make windows), its tests
# run under Wine in a Wine prefix of the build tree's own (make
# windows-test: the whole suite), and the zip (make windows-package), whose
# program must print every reference transcript as the Linux build does,
# byte for byte with each line feed as CR LF. Installs the cross compiler,
# Wine and the GoogleTest sources where they are missing.
set -eu
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
build=build-windows
start=$(date +%s)

packages="g++-mingw-w64-x86-64-posix wine wine64 googletest"
# shellcheck disable=SC2086 # one word per package
sh .ci/install-packages.sh 50-windows $packages

make windows-test WINDOWS_BUILD=$build JOBS="$jobs" \
    WINDOWS_CMAKE_FLAGS=-DSUNCOORD_WERROR=ON
make windows-package WINDOWS_BUILD=$build JOBS="$jobs" >/dev/null

# The program from the zip against the reference transcripts: the same
# bytes, each line feed written as CR LF (text mode), NaN signs included.
work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-windows-XXXXXX")
WINEPREFIX=$(pwd)/$build/wine-prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
trap 'wineserver -k >/dev/null 2>&1 || true; wineserver -w 2>/dev/null || true; rm -rf "$work"' EXIT
zip=$(ls "$(pwd)/$build"/suncoord-*-windows-x86_64.zip)
(cd "$work" && cmake -E tar xf "$zip")
program=$(ls "$work"/suncoord-*-windows-x86_64/bin/suncoord.exe)
wineserver -p
sh cmake/wine_run.sh wineboot </dev/null >/dev/null 2>&1

same_table() {
    perl -pe 's/\n/\r\n/' "$1" >"$work/a"
    cp "$2" "$work/b"
    cmp -s "$work/a" "$work/b"
}
run_windows() {
    sh cmake/wine_run.sh "$program" <"$1" >"$2" 2>"$3"
}
status=0
count=0
for input in tests/data/pins/dialogues/*.in; do
    count=$((count + 1))
    name=$(basename "$input" .in)
    code=0
    run_windows "$input" "$work/$name.out" "$work/$name.err" || code=$?
    if [ "$code" -ne 0 ]; then
        echo "50-windows: $name: exit status $code" >&2
        status=1
    fi
    if [ -s "$work/$name.err" ] || ! same_table "${input%.in}.out" "$work/$name.out"; then
        echo "50-windows: $name: the Windows program's output differs:" >&2
        diff "$work/a" "$work/b" | head -n 6 >&2 || true
        head -c 300 "$work/$name.err" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] || exit 1
echo "50-windows: $count reference transcripts, the same table from $zip"

# The zip's library used from outside: the example built against the
# unpacked zip, with its CMake package and with its pkg-config file, prints
# for each date the table line of the zip's program.
package=$(dirname "$(dirname "$program")")
cmake -S examples -B "$work/example" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/toolchain-mingw-w64-x86_64.cmake" \
    -Dsuncoord_DIR="$package/lib/cmake/suncoord" >/dev/null
cmake --build "$work/example" >/dev/null
# shellcheck disable=SC2046 # the flags are separate words
x86_64-w64-mingw32-g++-posix -std=c++20 -ffp-contract=off -static examples/sun_position.cpp \
    $(PKG_CONFIG_LIBDIR="$package/lib/pkgconfig" pkg-config --cflags --libs suncoord) \
    -o "$work/sun_position_pc.exe"
for date in '1990 1 1.0' '2000 1 1.5' '1582 10 4.75' '1582 10 15.0' '-500 3 15.25'; do
    set -- $date
    printf '%s\n%s\n%s\n1\n0\n' "$1" "$2" "$3" >"$work/date.in"
    run_windows "$work/date.in" "$work/date.out" "$work/date.err"
    LC_ALL=C sed 's/^.*-----> //' "$work/date.out" >"$work/table.line"
    for example in "$work/example/sun_position.exe" "$work/sun_position_pc.exe"; do
        sh cmake/wine_run.sh "$example" "$1" "$2" "$3" >"$work/example.line"
        if ! cmp -s "$work/table.line" "$work/example.line"; then
            echo "50-windows: $(basename "$example") $date: $(cat "$work/example.line")," \
                "the table: $(cat "$work/table.line")" >&2
            exit 1
        fi
    done
done
echo "50-windows: the example built against the zip (CMake package, pkg-config) prints the table's lines"
echo "50-windows: $(($(date +%s) - start)) s in all"
