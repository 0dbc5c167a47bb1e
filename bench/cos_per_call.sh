#!/bin/sh
# SPDX-License-Identifier: MIT
# The cosine per call over a long array: cr_cos_array on every path of vector lanes and
# the platform's cos, ROUNDS rounds of interleaved runs (each round runs each once, in
# turn) pinned to one core; prints each one's median and spread, and the library's
# widest path against the platform's cos.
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
round=0
while [ "$round" -lt "$rounds" ]; do
    $pin "$program" platform >>"$times"
    for path in scalar sse2 avx2; do
        SUNCOORD_SIMD=$path $pin "$program" library >>"$times"
    done
    round=$((round + 1))
done
widest=$("$program" library | cut -d' ' -f1)
echo "cos per call over 65,536 arguments in [-3000, 3000] rad, ${rounds} interleaved rounds,"
echo "${pin:-unpinned} (CPU ns per call: median, and lowest to highest):"
sort -k1,1 -k2,2n "$times" | awk -v rounds="$rounds" -v widest="$widest" '
    { n[$1]++; v[$1, n[$1]] = $2 }
    END {
        split("platform scalar sse2 avx2", names, " ");
        for (i = 1; i <= 4; i++) {
            name = names[i];
            if (!(name in n)) continue;
            c = n[name];
            m = c % 2 ? v[name, (c + 1) / 2] : (v[name, c / 2] + v[name, c / 2 + 1]) / 2;
            median[name] = m;
            label = name == "platform" ? "the platform'\''s cos" : "cr_cos_array, " name;
            printf "  %-26s %7.2f   (%.2f to %.2f)\n", label, m, v[name, 1], v[name, c];
        }
        if (("platform" in median) && median["platform"] > 0)
            printf "  cr_cos_array (%s) / the platform'\''s cos: %.2f   (target: at most 0.6)\n",
                widest, median[widest] / median["platform"];
    }'
