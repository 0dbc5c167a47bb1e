// SPDX-License-Identifier: MIT
// The first include of every source of the library and of the program: from here to
// suncoord/unfused_end.hpp, the source's last include, every floating-point operation
// is rounded on its own, none contracted into a fused multiply-add, whatever the
// compiler's flags (-ffp-contract=fast, an -march with FMA, a target that fuses by
// default). The theory's sums and products are then the doubles they are written as,
// and so are the exact steps of suncoord/math/double_double.hpp; the one FMA there is
// asked for by name.
//  - GCC ignores #pragma STDC FP_CONTRACT but honours its optimize pragma; on x86 with
//    FMA its basic-block vectoriser is turned off too (below).
//  - clang honours the standard pragma, but not under -ffp-contract=fast, whose back end
//    fuses whatever the pragmas say: on x86 the functions are compiled without the FMA
//    instructions instead.
//  - MSVC honours its fp_contract pragma.
// Every double operation must round to double (no x87 excess precision), and nothing
// may change values (no -ffast-math).
#ifdef SUNCOORD_UNFUSED
#error "suncoord/unfused.hpp is included once, first, and closed by suncoord/unfused_end.hpp"
#endif
#define SUNCOORD_UNFUSED 1

#include <cfloat>

#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "suncoord needs every double operation rounded to double (FLT_EVAL_METHOD 0); on x86, compile with SSE2 arithmetic (-msse2 -mfpmath=sse)"
#endif
#if !defined(FLT_EVAL_METHOD) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "suncoord needs every double operation rounded to double (FLT_EVAL_METHOD 0); on x86, compile with SSE2 arithmetic (-msse2 -mfpmath=sse)"
#endif

#if defined(__FAST_MATH__)
#error "suncoord's arithmetic is exact only without -ffast-math (or -Ofast)"
#endif

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#if defined(__x86_64__) || defined(__i386__)
#pragma clang attribute push(__attribute__((target("no-fma"))), apply_to = function)
#endif
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#if defined(__FMA__) && (defined(__x86_64__) || defined(__i386__))
// GCC's basic-block vectoriser fuses a * b - c beside d * e + f into one
// vfmaddsub or vfmsubadd whatever -ffp-contract says.
#pragma GCC optimize("no-tree-slp-vectorize")
#endif
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#else
#pragma STDC FP_CONTRACT OFF
#endif
