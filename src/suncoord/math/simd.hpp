// SPDX-License-Identifier: MIT
// The vector lanes the correctly rounded arrays run on, chosen once per process: the
// widest the processor reports (x86-64: cpuid, through the compiler's builtins; AArch64:
// NEON, always there; WebAssembly: SIMD128 where the module is compiled with it), or the
// one the environment variable SUNCOORD_SIMD names (scalar, sse2, avx2, neon, simd128).
// A name the processor cannot run, or an unknown one, leaves the processor's choice.
// Every path gives the same doubles; the variable is there so that the tests run each
// on one machine.
#ifndef SUNCOORD_MATH_SIMD_HPP
#define SUNCOORD_MATH_SIMD_HPP

namespace suncoord::detail::simd {

enum class Path {
    scalar,  // one argument at a time
    sse2,    // 2 lanes (x86-64: always there)
    avx2,    // 4 lanes (x86-64 where the processor reports AVX2)
    neon,    // 2 lanes (AArch64: always there)
    simd128, // 2 lanes (WebAssembly compiled with SIMD128)
};

// Whether this processor can run path p.
bool runs(Path p);

// The path of this process, decided at the first call.
Path path();

// What path() would decide for the variable's value (nullptr: not set) on this
// processor; for the tests.
Path path_for(const char* variable);

// Its name, as SUNCOORD_SIMD spells it.
const char* name(Path p);

// Whether the processor has a fused multiply-add (x86: the FMA3 instructions), decided
// at the first call. The exact error of a product is then taken from it.
bool has_fma();

// Whether the exact errors of products take the processor's FMA at run time
// (dd::two_prod_hardware): where it has one, on the AVX2 path (SUNCOORD_SIMD=scalar or
// sse2 gives Dekker's product). The same doubles either way.
bool use_fma();

}  // namespace suncoord::detail::simd

#endif
