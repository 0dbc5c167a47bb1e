#!/bin/sh
# SPDX-License-Identifier: MIT
# Per call over a long array: cr_cos_array, cr_sin_array and cr_exp10_array on every path
# of vector lanes this processor runs, and the platform's cos, sin and exp10, ROUNDS
# rounds of interleaved runs (each round runs each once, in turn) pinned to one core;
# prints each one's median and spread, and the library's widest path against the
# platform's function.
#   sh bench/cos_per_call.sh BUILD_DIR [ROUNDS] [CORE]
set -eu
program="$1/bench/suncoord_cos_per_call"
rounds="${2:-9}"
core="${3:-0}"
pin=""
if command -v taskset >/dev/null 2>&1; then
    pin="taskset -c $core"
fi
times=$(mktemp)
trap 'rm -f "$times"' EXIT
# The paths this processor runs: each forced, and kept where the program says it ran it.
paths=""
for path in scalar sse2 avx2 neon; do
    [ "$(SUNCOORD_SIMD=$path "$program" library cos | cut -d' ' -f1)" = "$path" ] &&
        paths="$paths $path"
done
round=0
while [ "$round" -lt "$rounds" ]; do
    for function in cos sin exp10; do
        $pin "$program" platform $function >>"$times"
        for path in $paths; do
            SUNCOORD_SIMD=$path $pin "$program" library $function >>"$times"
        done
    done
    round=$((round + 1))
done
widest=$("$program" library | cut -d' ' -f1)
echo "per call over 65,536 arguments (cos, sin: [-3000, 3000] rad; exp10: [-0.0075, 0.0075]),"
echo "${rounds} interleaved rounds, ${pin:-unpinned} (CPU ns per call: median, and lowest to highest):"
sort -k2,2 -k1,1 -k3,3n "$times" | awk -v widest="$widest" -v paths="platform$paths" '
    { n[$1, $2]++; v[$1, $2, n[$1, $2]] = $3 }
    END {
        np = split(paths, names, " ");
        split("cos sin exp10", functions, " ");
        for (f = 1; f <= 3; f++) {
            fn = functions[f];
            for (i = 1; i <= np; i++) {
                name = names[i];
                if (!((name, fn) in n)) continue;
                c = n[name, fn];
                m = c % 2 ? v[name, fn, (c + 1) / 2] : (v[name, fn, c / 2] + v[name, fn, c / 2 + 1]) / 2;
                median[name, fn] = m;
                label = name == "platform" ? "the platform'\''s " fn : "cr_" fn "_array, " name;
                printf "  %-26s %7.2f   (%.2f to %.2f)\n", label, m, v[name, fn, 1], v[name, fn, c];
            }
            if (((widest, fn) in median) && median["platform", fn] > 0)
                printf "  cr_%s_array (%s) / the platform'\''s %s: %.2f%s\n", fn, widest, fn,
                    median[widest, fn] / median["platform", fn],
                    fn == "cos" ? "   (target: at most 0.6)" : "";
        }
    }'
