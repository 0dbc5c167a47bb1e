// SPDX-License-Identifier: MIT
// Reference values from MPFR: the double nearest the exact value of a function, ties to
// even, with the exponent range of binary64 (subnormals and overflow included).
#ifndef SUNCOORD_TESTS_MATH_MPFR_REFERENCE_HPP
#define SUNCOORD_TESTS_MATH_MPFR_REFERENCE_HPP

#include <mpfr.h>

#include <cstdint>
#include <cstring>

namespace suncoord_test {

// One MPFR function of one argument, rounded as binary64 rounds.
class MpfrDouble {
public:
    MpfrDouble() {
        mpfr_set_emin(-1073);  // binary64 with MPFR's significand in [1/2, 1)
        mpfr_set_emax(1024);
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 53);
    }
    ~MpfrDouble() {
        mpfr_clear(x_);
        mpfr_clear(y_);
    }
    MpfrDouble(const MpfrDouble&) = delete;
    MpfrDouble& operator=(const MpfrDouble&) = delete;

    using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

    double operator()(Function f, double x) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        const int inexact = f(y_, x_, MPFR_RNDN);
        mpfr_subnormalize(y_, inexact, MPFR_RNDN);
        return mpfr_get_d(y_, MPFR_RNDN);
    }

private:
    mpfr_t x_;
    mpfr_t y_;
};

inline std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double from_bits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

}  // namespace suncoord_test

#endif
