#!/bin/sh
# SPDX-License-Identifier: MIT
# The packages of `make package`, for the shared library (Debian's split:
# libsuncoord<SOVERSION>, libsuncoord-dev, suncoord) and for the static one
# (libsuncoord-dev, suncoord), each built as a distribution's package build
# is (packaging/build-packages.sh: prefix /usr, the flags of dpkg-buildflags,
# no tests):
# - the packages made, their files, control files and dependencies; no
#   maintainer scripts, no lintian overrides;
# - all of them unpacked into one scratch root with dpkg -x: the program
#   run there on a golden dialogue against the unpacked library, and the
#   example built against the unpacked files with pkg-config and run;
# - the .tar.gz unpacked and its program run the same way;
# - lintian on every package: no error and no warning; its notes are shown.
set -eu
cd "$(dirname "$0")/../.."

for tool in dpkg dpkg-deb dpkg-buildflags lintian pkg-config readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: dpkg-dev, lintian, pkg-config, binutils): the package check is skipped"
        exit 0
    fi
done

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 8 ] || jobs=8
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
version=$(sed -n 's/^project(suncoord VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
soversion=${version%%.*}
library_package=libsuncoord$soversion
tgz_name=suncoord-${version}-Linux.tar.gz
dialogue=tests/data/pins/dialogues/basic-1990
work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# run_golden PROGRAM LIBDIR: the golden dialogue, byte for byte, with the
# library of LIBDIR.
run_golden() {
    LD_LIBRARY_PATH=$2 "$1" <"$dialogue.in" >"$work/out" || fail "$1 failed"
    cmp -s "$dialogue.out" "$work/out" || fail "$1 does not print $dialogue.out"
}

# files DEB: its regular files and links, one a line, without the leading dot.
files() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort
}

for kind in shared static; do
    build=build-package-$kind
    case $kind in
    shared)
        shared=ON
        packages="$library_package libsuncoord-dev suncoord"
        ;;
    *)
        shared=OFF
        packages="libsuncoord-dev suncoord"
        ;;
    esac
    rm -rf "$build"
    make package PACKAGE_BUILD="$build" JOBS="$jobs" CMAKE_FLAGS="-DBUILD_SHARED_LIBS=$shared" \
        >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "make package failed ($kind)"; }

    # The packages made: these and no others.
    made=$(cd "$build" && ls ./*.deb | sed 's|^\./||' | tr '\n' ' ')
    expected=
    for package in $packages; do
        expected="$expected${package}_${version}-1_${arch}.deb "
    done
    expected=$(echo "$expected" | tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
    [ "$made" = "$expected" ] || fail "make package made '$made', not '$expected' ($kind)"
    [ -f "$build/$tgz_name" ] || fail "no $build/$tgz_name"

    libdir=/usr/lib/$multiarch
    for package in $packages; do
        deb=$build/${package}_${version}-1_${arch}.deb
        files "$deb" >"$work/$package.files"
        # Every package: its copyright file and changelog, no maintainer
        # scripts, no lintian overrides.
        for file in "/usr/share/doc/$package/copyright" "/usr/share/doc/$package/changelog.Debian.gz"; do
            grep -qx "$file" "$work/$package.files" || fail "$deb holds no $file"
        done
        dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | sort >"$work/$package.control"
        if grep -x 'preinst\|postinst\|prerm\|postrm' "$work/$package.control"; then
            fail "$deb has maintainer scripts"
        fi
        if grep 'lintian' "$work/$package.files"; then
            fail "$deb holds lintian overrides"
        fi
        [ "$(dpkg-deb -f "$deb" Source)" = suncoord ] || fail "$deb names no source suncoord"
    done

    if [ "$kind" = shared ]; then
        deb=$build/${library_package}_${version}-1_${arch}.deb
        # The shared library, its soname link and the two documents alone.
        printf '%s\n' "$libdir/libsuncoord.so.$soversion" "$libdir/libsuncoord.so.$version" \
            "/usr/share/doc/$library_package/changelog.Debian.gz" \
            "/usr/share/doc/$library_package/copyright" | sort >"$work/expected.files"
        cmp -s "$work/expected.files" "$work/$library_package.files" ||
            { cat "$work/$library_package.files"; fail "$deb holds other files than the library's"; }
        for control in shlibs symbols triggers; do
            grep -qx "$control" "$work/$library_package.control" || fail "$deb has no $control file"
        done
        [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./triggers)" = "activate-noawait ldconfig" ] ||
            fail "$deb does not activate the ldconfig trigger"
        [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./shlibs)" = \
            "libsuncoord $soversion $library_package (>= $version)" ] || fail "$deb: wrong shlibs file"
        [ "$(dpkg-deb -f "$deb" Section)" = libs ] || fail "$deb is not in section libs"
        dpkg-deb -f "$deb" Depends | grep -q '^libc6 (>= ' ||
            fail "$deb has no dependency on libc6 from dpkg-shlibdeps"
        for package in libsuncoord-dev suncoord; do
            dpkg-deb -f "$build/${package}_${version}-1_${arch}.deb" Depends |
                grep -q "^$library_package (" || fail "$package does not depend on $library_package"
        done
        [ "$(dpkg-deb -f "$build/libsuncoord-dev_${version}-1_${arch}.deb" Depends)" = \
            "$library_package (= $version-1)" ] || fail "libsuncoord-dev: not this version's library"
    fi

    # libsuncoord-dev: the files to build with, no program, no library itself.
    dev=$work/libsuncoord-dev.files
    for file in /usr/include/suncoord/suncoord.hpp "$libdir/pkgconfig/suncoord.pc" \
        "$libdir/cmake/suncoord/suncoordConfig.cmake"; do
        grep -qx "$file" "$dev" || fail "libsuncoord-dev holds no $file ($kind)"
    done
    case $kind in
    shared) grep -qx "$libdir/libsuncoord.so" "$dev" || fail "libsuncoord-dev holds no link name" ;;
    *) grep -qx "$libdir/libsuncoord.a" "$dev" || fail "libsuncoord-dev holds no static library" ;;
    esac
    if grep '^/usr/bin/\|libsuncoord\.so\.\|/usr/share/man/\|/include/suncoord/driver' "$dev"; then
        fail "libsuncoord-dev holds files of the other packages ($kind)"
    fi
    # suncoord: the program, its manual page and documents, no library file.
    program=$work/suncoord.files
    for file in /usr/bin/suncoord /usr/share/man/man1/suncoord.1.gz \
        /usr/share/doc/suncoord/README.md; do
        grep -qx "$file" "$program" || fail "suncoord holds no $file ($kind)"
    done
    for document in docs/*.md; do
        [ -e "$document" ] || continue
        grep -qx "/usr/share/doc/suncoord/$document" "$program" ||
            fail "suncoord holds no /usr/share/doc/suncoord/$document"
    done
    if grep '^/usr/lib/\|^/usr/include/' "$program"; then
        fail "suncoord holds library files ($kind)"
    fi
    [ "$(dpkg-deb -f "$build/suncoord_${version}-1_${arch}.deb" Section)" = science ] ||
        fail "suncoord is not in section science"

    # All of them unpacked into one scratch root.
    root=$work/root-$kind
    for package in $packages; do
        dpkg -x "$build/${package}_${version}-1_${arch}.deb" "$root"
    done
    run_golden "$root/usr/bin/suncoord" "$root$libdir"
    if [ "$kind" = shared ]; then
        LD_LIBRARY_PATH=$root$libdir ldd "$root/usr/bin/suncoord" |
            grep -q "$root$libdir/libsuncoord.so.$soversion" ||
            fail "the unpacked program does not load the unpacked library"
    fi
    # Built with the hardening flags: bound now, position-independent.
    readelf -d "$root/usr/bin/suncoord" | grep -q 'BIND_NOW' || fail "the program is not bound now"
    readelf -h "$root/usr/bin/suncoord" | grep -q 'DYN' || fail "the program is not position-independent"
    # The manual page names the documents the package installs.
    gzip -dc "$root/usr/share/man/man1/suncoord.1.gz" | grep -q '^\.IR\{0,1\} /usr/share/doc/suncoord' ||
        fail "the manual page does not name /usr/share/doc/suncoord"

    # A program of one's own against the unpacked files, by pkg-config.
    PKG_CONFIG_PATH=$root$libdir/pkgconfig pkg-config --cflags --libs suncoord >"$work/flags"
    # shellcheck disable=SC2046 # the flags are separate words
    c++ -std=c++17 -ffp-contract=off examples/sun_position.cpp $(cat "$work/flags") \
        -o "$work/sun_position-$kind" || fail "the example does not build against the packages"
    if [ "$kind" = shared ]; then
        readelf -d "$work/sun_position-$kind" | grep -q "libsuncoord.so.$soversion" ||
            fail "the example is not linked with libsuncoord.so.$soversion"
    fi
    LD_LIBRARY_PATH=$root$libdir "$work/sun_position-$kind" 1990 1 1.0 >"$work/example.out" ||
        fail "the example failed ($kind)"
    LC_ALL=C sed -n 's/^.*-----> //p' "$dialogue.out" | head -n 1 >"$work/first-line"
    cmp -s "$work/first-line" "$work/example.out" ||
        fail "the example does not print the table's first line ($kind)"

    # The .tar.gz, unpacked anywhere.
    mkdir "$work/tgz-$kind"
    tar -xzf "$build/$tgz_name" -C "$work/tgz-$kind"
    top=$work/tgz-$kind/suncoord-$version-Linux
    run_golden "$top/bin/suncoord" "$top/lib/$multiarch"

    # lintian: no error and no warning, on every package; notes shown.
    lintian --fail-on error,warning --display-info --pedantic "$build"/*.deb \
        >"$work/lintian.out" 2>&1 ||
        { cat "$work/lintian.out"; fail "lintian reports errors or warnings ($kind)"; }
    echo "$kind: $(echo "$packages" | wc -w) packages ($packages), lintian: no error, no warning"
    grep '^[EWIP]: ' "$work/lintian.out" | sed 's/^/    /' || true
done
echo "packages built, unpacked into a scratch root, run on $dialogue and accepted by lintian"
