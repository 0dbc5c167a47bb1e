#!/bin/sh
# The packages of `make package`, for the static and for the shared library,
# each built as a Debian package build would (prefix /usr, the flags of
# dpkg-buildflags, no tests): the .deb unpacked into a scratch root with
# dpkg -x, the program found there run on a golden dialogue, the example
# built against the unpacked library with pkg-config, the .tar.gz unpacked
# and its program run the same way, and lintian with no error.
set -eu
cd "$(dirname "$0")/../.."

for tool in dpkg dpkg-deb dpkg-buildflags lintian pkg-config; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: dpkg-dev, lintian, pkg-config): the package check is skipped"
        exit 0
    fi
done

jobs=$(nproc 2>/dev/null || echo 2)
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo "")
version=$(sed -n 's/^project(suncoord VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_name=suncoord_${version}-1_${arch}.deb
tgz_name=suncoord-${version}-Linux.tar.gz
dialogue=tests/data/dialogues/basic-1990
work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# run_golden PROGRAM LIBDIR: the golden dialogue, byte for byte.
run_golden() {
    LD_LIBRARY_PATH=$2 "$1" <"$dialogue.in" >"$work/out" || fail "$1 failed"
    cmp -s "$dialogue.out" "$work/out" || fail "$1 does not print $dialogue.out"
}

for kind in static shared; do
    build=build-package-$kind
    case $kind in
    shared) shared=ON ;;
    *) shared=OFF ;;
    esac
    rm -rf "$build"
    CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
    CXXFLAGS="$CPPFLAGS $(dpkg-buildflags --get CXXFLAGS)" \
        LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
        make package BUILD="$build" JOBS="$jobs" \
        CMAKE_FLAGS="-DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=$shared" \
        >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "make package failed ($kind)"; }
    deb=$build/$deb_name
    tgz=$build/$tgz_name
    [ -f "$deb" ] || fail "no $deb"
    [ -f "$tgz" ] || fail "no $tgz"

    # The .deb: its files, unpacked into a scratch root.
    root=$work/root-$kind
    dpkg -x "$deb" "$root"
    libdir=$root/usr/lib/$multiarch
    for file in usr/bin/suncoord usr/share/man/man1/suncoord.1.gz \
        usr/share/doc/suncoord/copyright usr/share/doc/suncoord/changelog.Debian.gz \
        usr/include/suncoord/suncoord.hpp "usr/lib/$multiarch/pkgconfig/suncoord.pc" \
        "usr/lib/$multiarch/cmake/suncoord/suncoordConfig.cmake"; do
        [ -f "$root/$file" ] || fail "$deb holds no $file"
    done
    [ ! -e "$root/usr/include/suncoord/driver" ] || fail "$deb holds the program's own headers"
    case $kind in
    shared) [ -f "$libdir/libsuncoord.so.$version" ] || fail "$deb holds no libsuncoord.so.$version" ;;
    *) [ -f "$libdir/libsuncoord.a" ] || fail "$deb holds no libsuncoord.a" ;;
    esac
    [ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "$deb is not in section science"
    dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "$deb names no dependency on libc6"
    run_golden "$root/usr/bin/suncoord" "$libdir"

    # A program of one's own against the unpacked library, by pkg-config.
    PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs suncoord >"$work/flags"
    # shellcheck disable=SC2046 # the flags are separate words
    c++ -std=c++17 -ffp-contract=off examples/sun_position.cpp $(cat "$work/flags") \
        -o "$work/sun_position-$kind" || fail "the example does not build against $deb"
    LD_LIBRARY_PATH=$libdir "$work/sun_position-$kind" 1990 1 1.0 >"$work/example.out" ||
        fail "the example failed ($kind)"
    LC_ALL=C sed -n 's/^.*-----> //p' "$dialogue.out" | head -n 1 >"$work/first-line"
    cmp -s "$work/first-line" "$work/example.out" ||
        fail "the example does not print the table's first line ($kind)"

    # The .tar.gz, unpacked anywhere.
    mkdir "$work/tgz-$kind"
    tar -xzf "$tgz" -C "$work/tgz-$kind"
    top=$work/tgz-$kind/suncoord-$version-Linux
    run_golden "$top/bin/suncoord" "$top/lib/$multiarch"

    # lintian: no error; its warnings and notes are shown.
    lintian --fail-on error --info "$deb" >"$work/lintian.out" 2>&1 ||
        { cat "$work/lintian.out"; fail "lintian reports errors for $deb ($kind)"; }
    tags=$(grep -c '^[EWIP]: ' "$work/lintian.out" || true)
    printf '%-7s %s: %s bytes, %s files; lintian: no error, %s other tags\n' "$kind" "$deb_name" \
        "$(wc -c <"$deb")" "$(dpkg-deb -c "$deb" | grep -vc '/$')" "$tags"
    grep '^[EW]: ' "$work/lintian.out" | sed 's/^/    /' || true
done
echo "packages built, installed into a scratch root, run on $dialogue and accepted by lintian"
