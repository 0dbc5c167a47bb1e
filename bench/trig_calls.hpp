// SPDX-License-Identifier: MIT
// The sine, cosine and power-of-ten calls that one position makes, with their
// arguments, and the dates the benchmarks run over.
#ifndef SUNCOORD_BENCH_TRIG_CALLS_HPP
#define SUNCOORD_BENCH_TRIG_CALLS_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace suncoord::bench {

enum class TrigFunction : std::uint8_t { sin, cos, sincos, pow10 };

// One call of the library's correctly rounded functions: cr_sin(argument),
// cr_cos(argument), cr_sincos(argument) (both at once) or cr_exp10(argument).
struct TrigCall {
    TrigFunction function;
    double argument;
};

// Julian Days of the benchmarks: 64 dates spread over some 800 years
// around J2000, 4567.89 days apart.
inline constexpr std::size_t BENCH_DATE_COUNT = 64;
std::array<double, BENCH_DATE_COUNT> bench_dates();

// The calls that sun_rectangular_coordinates(jd) makes, in the order it
// makes them: arguments formed from the public routines and tables exactly
// as the position forms them.
std::vector<TrigCall> position_trig_calls(double jd);

// Name of a function, for messages.
const char* trig_function_name(TrigFunction function);

}  // namespace suncoord::bench

#endif
