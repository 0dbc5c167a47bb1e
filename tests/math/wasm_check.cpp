// SPDX-License-Identifier: MIT
// The math room compiled to WebAssembly as the page's module is (SIMD128), for
// tests/math/wasm_check.mjs, which runs it in Node.js on each path SUNCOORD_SIMD forces:
// the arrays and the scalar functions over buffers of this module's memory, and the
// arrays' fast path alone.
#include "suncoord/unfused.hpp"

#include <emscripten.h>

#include <cstddef>

#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/math/exp10_detail.hpp"
#include "suncoord/math/simd.hpp"
#include "suncoord/math/sin_cos_detail.hpp"

namespace {

constexpr int CAPACITY = 1 << 16;
double arguments[CAPACITY];
double results[CAPACITY];
double other_results[CAPACITY];  // the other function's of cr_sincos_array
unsigned char decided[CAPACITY];

}  // namespace

extern "C" {

// The path this module runs, as SUNCOORD_SIMD spells it.
EMSCRIPTEN_KEEPALIVE const char* mc_path() { return suncoord::detail::simd::name(suncoord::detail::simd::path()); }

// The buffers: arguments, results (doubles) and the fast path's decisions (bytes), each of
// mc_capacity() elements.
EMSCRIPTEN_KEEPALIVE int mc_capacity() { return CAPACITY; }
EMSCRIPTEN_KEEPALIVE double* mc_arguments() { return arguments; }
EMSCRIPTEN_KEEPALIVE double* mc_results() { return results; }
EMSCRIPTEN_KEEPALIVE unsigned char* mc_decided() { return decided; }

// function 0: sin, 1: cos, 2: 10^x, of the first n arguments into the results: by the
// array (on this module's path), or one by one by the scalar function; for the array,
// 3: sin and 4: cos by cr_sincos_array, which gives both.
EMSCRIPTEN_KEEPALIVE void mc_array(int function, int n) {
    const std::size_t count = static_cast<std::size_t>(n);
    if (function == 3) {
        suncoord::detail::cr_sincos_array(arguments, results, other_results, count);
    } else if (function == 4) {
        suncoord::detail::cr_sincos_array(arguments, other_results, results, count);
    } else if (function == 0) {
        suncoord::detail::cr_sin_array(arguments, results, count);
    } else if (function == 1) {
        suncoord::detail::cr_cos_array(arguments, results, count);
    } else {
        suncoord::detail::cr_exp10_array(arguments, results, count);
    }
}

EMSCRIPTEN_KEEPALIVE void mc_scalar(int function, int n) {
    for (int k = 0; k < n; ++k) {
        results[k] = function == 0   ? suncoord::detail::cr_sin(arguments[k])
                     : function == 1 ? suncoord::detail::cr_cos(arguments[k])
                                     : suncoord::detail::cr_exp10(arguments[k]);
    }
}

// The array's fast path alone, on the scalar chunks (lanes 0) or this module's lanes:
// the results and the decisions.
EMSCRIPTEN_KEEPALIVE void mc_fast(int function, int lanes, int n) {
    const suncoord::detail::simd::Path path = lanes != 0 ? suncoord::detail::simd::path() : suncoord::detail::simd::Path::scalar;
    const std::size_t count = static_cast<std::size_t>(n);
    if (function == 2) {
        suncoord::detail::exp10_detail::fast_array_on(path, arguments, results, decided, count);
    } else {
        suncoord::detail::trig_detail::fast_array_on(path, function == 0, arguments, results, decided, count);
    }
}

}  // extern "C"

#include "suncoord/unfused_end.hpp"
