// SPDX-License-Identifier: MIT
// The choice of vector lanes and of the fused multiply-add, once per process.
#include "suncoord/unfused.hpp"

#include "suncoord/math/simd.hpp"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace suncoord::simd {

namespace {

#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#define SUNCOORD_SIMD_X86 1
#else
#define SUNCOORD_SIMD_X86 0
#endif

Path widest() {
#if SUNCOORD_SIMD_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return Path::avx2;
    }
    return Path::sse2;
#else
    return Path::scalar;
#endif
}

}  // namespace

Path path_for(const char* variable) {
    const Path best = widest();
    if (variable == nullptr) {
        return best;
    }
    for (const Path p : {Path::scalar, Path::sse2, Path::avx2}) {
        if (std::strcmp(variable, name(p)) == 0) {
            return static_cast<int>(p) <= static_cast<int>(best) ? p : best;
        }
    }
    return best;
}

Path path() {
    static const Path chosen = path_for(std::getenv("SUNCOORD_SIMD"));
    return chosen;
}

const char* name(Path p) {
    switch (p) {
        case Path::sse2:
            return "sse2";
        case Path::avx2:
            return "avx2";
        case Path::scalar:
            break;
    }
    return "scalar";
}

bool has_fma() {
#if SUNCOORD_SIMD_X86
    static const bool fma = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") != 0;
    }();
    return fma;
#else
    return false;
#endif
}

bool use_fma() {
    static const bool fma = path() == Path::avx2 && has_fma();
    return fma;
}

}  // namespace suncoord::simd

#include "suncoord/unfused_end.hpp"
