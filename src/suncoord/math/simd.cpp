// SPDX-License-Identifier: MIT
// The choice of vector lanes and of the fused multiply-add, once per process.
#include "suncoord/unfused.hpp"

#include "suncoord/math/simd.hpp"

#include <cstdlib>
#include <cstring>

namespace suncoord::detail::simd {

namespace {

#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#define SUNCOORD_SIMD_X86 1
#else
#define SUNCOORD_SIMD_X86 0
#endif

// SSE2 is returned without a test because it belongs to the x86-64 baseline; only AVX2 has to be
// asked for at run time.
Path widest() {
#if SUNCOORD_SIMD_X86
    // Fills the compiler's CPU data first, since a static initializer may get here before the
    // runtime's own constructor has done so.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return Path::avx2;
    }
    return Path::sse2;
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
    return Path::neon;
#elif defined(__wasm_simd128__)
    return Path::simd128;
#else
    return Path::scalar;
#endif
}

// The names path_for() can match: a new Path missing here could not be chosen through the
// variable.
constexpr Path ALL[] = {Path::scalar, Path::sse2, Path::avx2, Path::neon, Path::simd128};

}  // namespace

bool runs(Path p) {
    const Path best = widest();
    switch (p) {
        case Path::scalar:
            return true;
        case Path::sse2:
            // An AVX2 processor also runs the 2-lane code, so sse2 is accepted although it is not
            // the widest.
            return best == Path::sse2 || best == Path::avx2;
        case Path::avx2:
        case Path::neon:
        case Path::simd128:
            break;
    }
    return p == best;
}

Path path_for(const char* variable) {
    const Path best = widest();
    if (variable == nullptr) {
        return best;
    }
    for (const Path p : ALL) {
        if (std::strcmp(variable, name(p)) == 0) {
            // With "sse2" on an AVX2 machine this gives sse2; with "neon" there, runs() is false
            // and avx2 stays.
            return runs(p) ? p : best;
        }
    }
    return best;
}

Path path() {
    // The environment is read once, under the thread-safe initialization of a local static; later
    // changes to the variable have no effect.
    static const Path chosen = path_for(std::getenv("SUNCOORD_SIMD"));
    return chosen;
}

const char* name(Path p) {
    switch (p) {
        case Path::sse2:
            return "sse2";
        case Path::avx2:
            return "avx2";
        case Path::neon:
            return "neon";
        case Path::simd128:
            return "simd128";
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
    // Off the AVX2 path has_fma() is not even called.
    static const bool fma = path() == Path::avx2 && has_fma();
    return fma;
}

}  // namespace suncoord::detail::simd

#include "suncoord/unfused_end.hpp"
