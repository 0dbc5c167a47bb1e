// SPDX-License-Identifier: MIT
// A function per call over a long array: the library's cr_cos_array, cr_sin_array or
// cr_exp10_array on the path of vector lanes that SUNCOORD_SIMD forces, or the platform's
// cos, sin or exp10 one by one. Prints "NAME FUNCTION NS": nanoseconds of CPU time per
// call, the mean over every pass; bench/cos_per_call.sh interleaves the runs.
//   suncoord_cos_per_call library|platform [cos|sin|exp10]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/math/simd.hpp"

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
    const bool known_side = argc >= 2 && (std::strcmp(argv[1], "library") == 0 ||
                                          std::strcmp(argv[1], "platform") == 0);
    const char* function = argc >= 3 ? argv[2] : "cos";
    const bool known_function = std::strcmp(function, "cos") == 0 ||
                                std::strcmp(function, "sin") == 0 ||
                                std::strcmp(function, "exp10") == 0;
    if (!known_side || !known_function || argc > 3) {
        std::fprintf(stderr, "usage: suncoord_cos_per_call library|platform [cos|sin|exp10]\n");
        return 2;
    }
    const bool library = std::strcmp(argv[1], "library") == 0;
    const int which = function[0] == 'c' ? 0 : function[0] == 's' ? 1 : 2;
    // 2^16 arguments of the theory's range, the same in every run: angles in radians, and
    // for 10^x the logarithms of the Sun's distance in AU.
    constexpr std::size_t N = 65536;
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> angle(-3000.0, 3000.0);
    std::uniform_real_distribution<double> log_radius(-0.0075, 0.0075);
    std::vector<double> x(N);
    for (double& v : x) {
        v = which == 2 ? log_radius(rng) : angle(rng);
    }
    std::vector<double> y(N);
    constexpr int PASSES = 60;
    double sum = 0.0;
    const double start = cpu_seconds();
    for (int pass = 0; pass < PASSES; ++pass) {
        if (library) {
            if (which == 0) {
                suncoord::detail::cr_cos_array(x.data(), y.data(), N);
            } else if (which == 1) {
                suncoord::detail::cr_sin_array(x.data(), y.data(), N);
            } else {
                suncoord::detail::cr_exp10_array(x.data(), y.data(), N);
            }
        } else {
            for (std::size_t k = 0; k < N; ++k) {
                y[k] = which == 0 ? std::cos(x[k]) : which == 1 ? std::sin(x[k]) : exp10(x[k]);
            }
        }
        sum += y[static_cast<std::size_t>(pass) % N];
    }
    const double seconds = cpu_seconds() - start;
    const double ns = seconds * 1e9 / (static_cast<double>(PASSES) * static_cast<double>(N));
    std::printf("%s %s %.3f %s\n",
                library ? suncoord::detail::simd::name(suncoord::detail::simd::path()) : "platform", function, ns,
                sum == sum ? "" : "nan");
    return 0;
}
