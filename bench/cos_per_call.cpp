// SPDX-License-Identifier: MIT
// The cosine per call over a long array: the library's cr_cos_array on the path of
// vector lanes that SUNCOORD_SIMD forces, or the platform's cos one by one. Prints
// "NAME NS": nanoseconds of CPU time per call, the mean over every pass;
// bench/cos_per_call.sh interleaves the runs.
//   suncoord_cos_per_call library|platform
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
    if (argc != 2 || (std::strcmp(argv[1], "library") != 0 && std::strcmp(argv[1], "platform") != 0)) {
        std::fprintf(stderr, "usage: suncoord_cos_per_call library|platform\n");
        return 2;
    }
    const bool library = std::strcmp(argv[1], "library") == 0;
    // 2^16 arguments of the theory's range (radians), the same in every run.
    constexpr std::size_t N = 65536;
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> theory(-3000.0, 3000.0);
    std::vector<double> x(N);
    for (double& v : x) {
        v = theory(rng);
    }
    std::vector<double> y(N);
    constexpr int PASSES = 60;
    double sum = 0.0;
    const double start = cpu_seconds();
    for (int pass = 0; pass < PASSES; ++pass) {
        if (library) {
            suncoord::cr_cos_array(x.data(), y.data(), N);
        } else {
            for (std::size_t k = 0; k < N; ++k) {
                y[k] = std::cos(x[k]);
            }
        }
        sum += y[static_cast<std::size_t>(pass) % N];
    }
    const double seconds = cpu_seconds() - start;
    const double ns = seconds * 1e9 / (static_cast<double>(PASSES) * static_cast<double>(N));
    std::printf("%s %.3f %s\n",
                library ? suncoord::simd::name(suncoord::simd::path()) : "platform", ns,
                sum == sum ? "" : "nan");
    return 0;
}
