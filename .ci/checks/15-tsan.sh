#!/bin/sh
# SPDX-License-Identifier: MIT
# ThreadSanitizer over the thread engine and the program's tables: the
# engine's tests and the program's (the table on threads, failed writes, a
# closed pipe, the program run by the tests), built with clang++
# -fsanitize=thread. Any report ends the program that made it with status
# 66 and fails the check; there are no suppressions.
set -eu
cd "$(dirname "$0")/../.."

build=build-tsan
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 8 ] || jobs=8

# The compiler with the sanitizer always on, so that the program the tests
# run is instrumented too.
mkdir -p "$build"
compiler=$(pwd)/$build/clang++-tsan
cat >"$compiler" <<'WRAPPER'
#!/bin/sh
exec clang++ -fsanitize=thread "$@"
WRAPPER
chmod +x "$compiler"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$compiler" \
    -DSUNCOORD_PYTHON=OFF -DSUNCOORD_WEB_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -g -fno-omit-frame-pointer" -DBUILD_SHARED_LIBS=OFF \
    -DSUNCOORD_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target test_engine test_program >/dev/null

TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
export TSAN_OPTIONS
log=$build/tsan.log
status=0
for test in test_engine test_program; do
    "$build/tests/$test" --gtest_brief=1 >"$log.$test" 2>&1 || status=1
    tail -n 3 "$log.$test"
done
if grep -l 'WARNING: ThreadSanitizer' "$log".* >/dev/null 2>&1; then
    grep -h -A 30 'WARNING: ThreadSanitizer' "$log".* | head -n 80
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "15-tsan: a test failed or ThreadSanitizer reported (logs: $log.*)"
    exit 1
fi
echo "15-tsan: test_engine and test_program pass under ThreadSanitizer, no report"
