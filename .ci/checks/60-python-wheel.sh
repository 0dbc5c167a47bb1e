#!/bin/sh
# SPDX-License-Identifier: MIT
# The Python wheel: built offline from a copy of this checkout with Debian's
# tools (pip wheel --no-build-isolation, scikit-build, setuptools, pybind11,
# numpy), installed into a fresh venv that sees the system's packages (numpy,
# pytest, pyerfa), and the Python tests run there against the installed
# package, with the program and the reference values of a build tree.
set -eu
cd "$(dirname "$0")/../.."
root=$(pwd)
python=${SUNCOORD_PYTHON:-/usr/bin/python3}
build=${BUILD:-build}
case $build in
/*) ;;
*) build=$root/$build ;;
esac

if ! "$python" -c "import skbuild, setuptools, wheel, numpy, pytest, venv" 2>/dev/null; then
    echo "scikit-build, numpy, pybind11 or pytest not found for $python (Debian: python3-skbuild" \
         "python3-setuptools python3-wheel python3-numpy pybind11-dev python3-pytest" \
         "python3-venv): the wheel check is skipped"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-wheel-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The files of the checkout, without build trees.
mkdir "$work/source"
git ls-files --cached --others --exclude-standard -z | xargs -0 tar -cf - | tar -xf - -C "$work/source"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-8}"
start=$(date +%s)
(cd "$work/source" && "$python" -m pip wheel --no-build-isolation --no-deps -w "$work/dist" .) \
    > "$work/wheel.log" 2>&1 || { cat "$work/wheel.log"; fail "the wheel does not build"; }
wheel=$(ls "$work"/dist/suncoord-*.whl)
echo "built $(basename "$wheel") in $(( $(date +%s) - start )) s"

# The licence as an SPDX expression in the wheel's metadata, and its text beside it.
metadata=$("$python" -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
name = [n for n in z.namelist() if n.endswith(".dist-info/METADATA")][0]
sys.stdout.write(z.read(name).decode())
print("FILES " + " ".join(z.namelist()))' "$wheel")
echo "$metadata" | grep -qx 'License-Expression: MIT' || fail "no License-Expression: MIT in METADATA"
echo "$metadata" | grep -qx 'Metadata-Version: 2.4' || fail "METADATA is not version 2.4"
echo "$metadata" | grep -q '^FILES .*\.dist-info/LICENSE' || fail "no LICENSE in the wheel"
echo "METADATA: $(echo "$metadata" | grep -x 'License-Expression: MIT')"

"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --no-index --no-deps "$wheel" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the wheel does not install"; }
"$work/venv/bin/python" -m pip show suncoord 2>/dev/null | grep -qx 'License: MIT' ||
    fail "pip show does not give the licence MIT"
installed=$(cd "$work" && "$work/venv/bin/python" -c "import suncoord; print(suncoord.__file__)")
case $installed in
"$work/venv/"*) echo "installed: $installed" ;;
*) fail "suncoord imported from $installed, not from the venv" ;;
esac

# The program and the library's reference values for the tests.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
env -u MAKEFLAGS -u MAKELEVEL cmake --build "$build" -j 8 --target suncoord >/dev/null
reference=""
if env -u MAKEFLAGS -u MAKELEVEL cmake --build "$build" -j 8 \
       --target suncoord_python_reference >/dev/null 2>&1; then
    reference=$build/tests/python/suncoord_python_reference
fi
(cd "$work" && SUNCOORD_PROGRAM="$build/suncoord" SUNCOORD_REFERENCE="$reference" \
    PYTHONDONTWRITEBYTECODE=1 "$work/venv/bin/python" -m pytest -q -p no:cacheprovider \
    "$root/tests/python") || fail "the Python tests fail with the installed wheel"
echo "the wheel passes the Python tests in a venv"

# The same tests without a build tree: the library's values come from the installed
# package; only what needs the program skips, saying so.
(cd "$work" && env -u SUNCOORD_PROGRAM -u SUNCOORD_REFERENCE PYTHONDONTWRITEBYTECODE=1 \
    "$work/venv/bin/python" -m pytest -q -rs -p no:cacheprovider "$root/tests/python") \
    > "$work/alone.log" 2>&1 || { cat "$work/alone.log"; fail "the Python tests fail without a build tree"; }
grep -E '^SKIPPED|passed' "$work/alone.log"
if grep '^SKIPPED' "$work/alone.log" | grep -v -e 'SUNCOORD_PROGRAM' -e 'fewer than five answers' \
        -e 'argument form refuses' -e 'Debian:' -e 'npm ci'; then
    fail "tests skip without a build tree for another reason"
fi
echo "the wheel passes the Python tests in a venv without a build tree"
