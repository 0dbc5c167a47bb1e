#!/bin/sh
# SPDX-License-Identifier: MIT
# The whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang++: "undefined" includes the checks of
# float-to-integer conversions). Any finding stops the program that made it
# and fails its test; there are no suppressions.
set -eu
cd "$(dirname "$0")/../.."

build=build-asan
jobs=$(nproc 2>/dev/null || echo 2)

# The compiler is clang++ with the sanitizers always on, so that whatever
# the tests compile and link themselves (programs built against an installed
# copy, for instance) is instrumented too.
mkdir -p "$build"
compiler=$(pwd)/$build/clang++-sanitized
cat >"$compiler" <<'WRAPPER'
#!/bin/sh
exec clang++ -fsanitize=address,undefined -fno-sanitize-recover=all "$@"
WRAPPER
chmod +x "$compiler"

# The Python module and the page are left out: an instrumented module does not load
# into an interpreter that is not, and the page is not the instrumented code.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$compiler" \
    -DSUNCOORD_PYTHON=OFF -DSUNCOORD_WEB_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer" -DSUNCOORD_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

# Findings abort the program (a test of the real executable then sees a
# failed run); leaks are findings too.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS UBSAN_OPTIONS
# The sweeps (label sweep: 10^8 arguments checked against MPFR and the like) run
# in make test; here they would only repeat the same arithmetic ten times slower.
# The proofs (label proof) read the sources, not the build: make test runs them.
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE 'sweep|proof'
