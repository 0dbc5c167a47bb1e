#!/bin/sh
# SPDX-License-Identifier: MIT
# The zip of a Windows cross build: windows_package.sh BUILD_DIR.
# Installs the build into BUILD_DIR/package/suncoord-VERSION-windows-x86_64
# (program stripped), replaces the manual page's source by its text, adds
# the README (both documents with CR LF line ends), makes the pkg-config
# file find the unpacked zip wherever it lies, and writes
# BUILD_DIR/suncoord-VERSION-windows-x86_64.zip.
set -eu

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "windows_package.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=suncoord-$version-windows-x86_64
stage=$build/package
root=$stage/$name

rm -rf "$stage"
mkdir -p "$stage"
cmake --install "$build" --prefix "$root" --strip >/dev/null

# The manual page as plain UTF-8 text; its roff source is no use on Windows.
man_source=$(find "$root/share/man" -name suncoord.1 | head -n 1)
[ -n "$man_source" ] || { echo "windows_package.sh: no manual page installed" >&2; exit 1; }
groff -man -rHY=0 -Tutf8 -P-c -P-b -P-u -P-o "$man_source" >"$root/suncoord.txt"
rm -rf "$root/share/man"
rmdir "$root/share" 2>/dev/null || true
cp "$source_dir/README.md" "$root/README.md"

# The pkg-config file finds the unpacked zip wherever it is.
pc=$root/lib/pkgconfig/suncoord.pc
sed 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$pc" >"$pc.new"
mv "$pc.new" "$pc"

# The two documents with CR LF line ends, as Windows editors expect.
for file in "$root/README.md" "$root/suncoord.txt"; do
    sed 's/\r*$/\r/' "$file" >"$file.crlf"
    mv "$file.crlf" "$file"
done

rm -f "$build/$name.zip"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort >files.txt &&
    cmake -E tar cf "$build/$name.zip" --format=zip --files-from=files.txt)
echo "$build/$name.zip:"
sed 's/^/  /' "$stage/files.txt"
