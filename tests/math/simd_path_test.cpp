// SPDX-License-Identifier: MIT
// The choice of vector lanes: SUNCOORD_SIMD forces a path the processor can run, and
// the processor's own report decides the rest. (Each path's doubles: the math tests run
// under every value, ctest -R '^simd_'.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "suncoord/math/simd.hpp"

namespace {

using suncoord::simd::Path;

// What the processor reports, asked here apart from the library.
Path widest_reported() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? Path::avx2 : Path::sse2;
#else
    return Path::scalar;
#endif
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, suncoord::simd::path_for(c.variable))
            << (c.variable != nullptr ? c.variable : "(not set)");
    }
    for (const Path p : {Path::scalar, Path::sse2, Path::avx2}) {
        const Path expected = static_cast<int>(p) <= static_cast<int>(widest) ? p : widest;
        EXPECT_EQ(expected, suncoord::simd::path_for(suncoord::simd::name(p)));
    }
}

TEST(SimdPath, ThisProcessRunsThePathItsVariableNames) {
    const char* variable = std::getenv("SUNCOORD_SIMD");
    EXPECT_EQ(suncoord::simd::path_for(variable), suncoord::simd::path());
    if (variable != nullptr && std::strcmp(variable, "scalar") == 0) {
        EXPECT_STREQ("scalar", suncoord::simd::name(suncoord::simd::path()));
    }
}

TEST(SimdPath, FusedMultiplyAddAsTheProcessorReports) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    EXPECT_EQ(__builtin_cpu_supports("fma") != 0, suncoord::simd::has_fma());
#else
    EXPECT_FALSE(suncoord::simd::has_fma());
#endif
}

}  // namespace
