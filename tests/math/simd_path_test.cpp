// SPDX-License-Identifier: MIT
// The choice of vector lanes: SUNCOORD_SIMD forces a path the processor can run, and
// the processor's own report decides the rest. (Each path's doubles: the math tests run
// under every value, ctest -R '^simd_'.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "suncoord/math/simd.hpp"

namespace {

using suncoord::detail::simd::Path;

// What the processor reports, asked here apart from the library: AArch64 always has
// NEON; a WebAssembly module has SIMD128 where it is compiled with it.
Path widest_reported() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? Path::avx2 : Path::sse2;
#elif defined(__aarch64__)
    return Path::neon;
#elif defined(__wasm_simd128__)
    return Path::simd128;
#else
    return Path::scalar;
#endif
}

// The paths a processor whose widest is `widest` can run: scalar, and the ones below it
// on its own kind (x86-64: sse2 below avx2).
bool can_run(Path p, Path widest) {
    return p == Path::scalar || p == widest || (p == Path::sse2 && widest == Path::avx2);
}

TEST(SimdPath, TheVariableForcesAPathTheProcessorCanRun) {
    const Path widest = widest_reported();
    struct Case {
        const char* variable;
        Path expected;
    };
    const Case cases[] = {
        {nullptr, widest},
        {"", widest},
        {"fastest", widest},
        {"AVX2", widest},
        {"scalar", Path::scalar},
        {"sse2", widest == Path::scalar ? Path::scalar : Path::sse2},
        {"avx2", widest},
        {"neon", widest == Path::neon ? Path::neon : widest},
        {"NEON", widest},
        {"simd128", widest == Path::simd128 ? Path::simd128 : widest},
        {"neon ", widest},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, suncoord::detail::simd::path_for(c.variable))
            << (c.variable != nullptr ? c.variable : "(not set)");
    }
    for (const Path p : {Path::scalar, Path::sse2, Path::avx2, Path::neon, Path::simd128}) {
        const Path expected = can_run(p, widest) ? p : widest;
        EXPECT_EQ(expected, suncoord::detail::simd::path_for(suncoord::detail::simd::name(p)))
            << suncoord::detail::simd::name(p);
        EXPECT_EQ(can_run(p, widest), suncoord::detail::simd::runs(p)) << suncoord::detail::simd::name(p);
    }
    const char* names[] = {"scalar", "sse2", "avx2", "neon", "simd128"};
    for (const Path p : {Path::scalar, Path::sse2, Path::avx2, Path::neon, Path::simd128}) {
        EXPECT_STREQ(names[static_cast<int>(p)], suncoord::detail::simd::name(p));
    }
}

TEST(SimdPath, ThisProcessRunsThePathItsVariableNames) {
    const char* variable = std::getenv("SUNCOORD_SIMD");
    EXPECT_EQ(suncoord::detail::simd::path_for(variable), suncoord::detail::simd::path());
    if (variable != nullptr && std::strcmp(variable, "scalar") == 0) {
        EXPECT_STREQ("scalar", suncoord::detail::simd::name(suncoord::detail::simd::path()));
    }
}

TEST(SimdPath, FusedMultiplyAddAsTheProcessorReports) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    EXPECT_EQ(__builtin_cpu_supports("fma") != 0, suncoord::detail::simd::has_fma());
#else
    EXPECT_FALSE(suncoord::detail::simd::has_fma());
#endif
}

}  // namespace
