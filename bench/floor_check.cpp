// SPDX-License-Identifier: MIT
// Shows that the floor benchmark makes the same calls as the position: the
// executable is linked with the library's cr_sin, cr_cos, cr_sincos,
// cr_sin_array, cr_cos_array and cr_exp10 wrapped (their mangled names), records the
// calls of sun_rectangular_coordinates at every benchmark date and compares
// them, function and argument bit for bit, with position_trig_calls.
// With --trace it lists the position's calls at the first date.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "suncoord/internal.hpp"
#include "trig_calls.hpp"

namespace {

using suncoord::bench::TrigCall;
using suncoord::bench::TrigFunction;

bool recording = false;
std::vector<TrigCall> recorded;

void record(TrigFunction function, double argument) {
    if (recording) {
        recorded.push_back({function, argument});
    }
}

bool same_call(const TrigCall& a, const TrigCall& b) {
    return a.function == b.function && std::memcmp(&a.argument, &b.argument, sizeof a.argument) == 0;
}

void print_call(const char* what, const TrigCall& call) {
    std::printf(" %s %s(%.17g)", what, suncoord::bench::trig_function_name(call.function),
                call.argument);
}

std::vector<TrigCall> position_calls(double jd) {
    recorded.clear();
    recording = true;
    const suncoord::Vector3 position = suncoord::sun_rectangular_coordinates(jd);
    recording = false;
    static_cast<void>(position);
    return recorded;
}

}  // namespace

// The library's functions by their mangled names (Itanium C++ ABI):
// suncoord::detail::cr_sin(double), cr_cos(double), cr_sincos(double, double*,
// double*), cr_sin_array and cr_cos_array(const double*, double*, std::size_t),
// cr_exp10(double). An array counts as its sines or cosines one by one.
extern "C" {
double __real__ZN8suncoord6cr_sinEd(double);
double __real__ZN8suncoord6cr_cosEd(double);
void __real__ZN8suncoord9cr_sincosEdPdS0_(double, double*, double*);
void __real__ZN8suncoord12cr_sin_arrayEPKdPdm(const double*, double*, std::size_t);
void __real__ZN8suncoord12cr_cos_arrayEPKdPdm(const double*, double*, std::size_t);
double __real__ZN8suncoord8cr_exp10Ed(double);

double __wrap__ZN8suncoord6cr_sinEd(double x) {
    record(TrigFunction::sin, x);
    return __real__ZN8suncoord6cr_sinEd(x);
}

double __wrap__ZN8suncoord6cr_cosEd(double x) {
    record(TrigFunction::cos, x);
    return __real__ZN8suncoord6cr_cosEd(x);
}

void __wrap__ZN8suncoord9cr_sincosEdPdS0_(double x, double* s, double* c) {
    record(TrigFunction::sincos, x);
    __real__ZN8suncoord9cr_sincosEdPdS0_(x, s, c);
}

void __wrap__ZN8suncoord12cr_sin_arrayEPKdPdm(const double* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        record(TrigFunction::sin, x[k]);
    }
    __real__ZN8suncoord12cr_sin_arrayEPKdPdm(x, y, count);
}

void __wrap__ZN8suncoord12cr_cos_arrayEPKdPdm(const double* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        record(TrigFunction::cos, x[k]);
    }
    __real__ZN8suncoord12cr_cos_arrayEPKdPdm(x, y, count);
}

double __wrap__ZN8suncoord8cr_exp10Ed(double x) {
    record(TrigFunction::pow10, x);
    return __real__ZN8suncoord8cr_exp10Ed(x);
}
}

int main(int argc, char** argv) {
    const auto dates = suncoord::bench::bench_dates();
    if (argc > 1 && std::strcmp(argv[1], "--trace") == 0) {
        const std::vector<TrigCall> calls = position_calls(dates[0]);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            std::printf("%3zu", i);
            print_call("", calls[i]);
            std::printf("\n");
        }
        return 0;
    }

    std::size_t mismatched_dates = 0;
    std::size_t calls_per_date = 0;
    for (const double jd : dates) {
        const std::vector<TrigCall> expected = suncoord::bench::position_trig_calls(jd);
        const std::vector<TrigCall> made = position_calls(jd);
        calls_per_date = expected.size();
        std::size_t i = 0;
        while (i < expected.size() && i < made.size() && same_call(expected[i], made[i])) {
            ++i;
        }
        if (i == expected.size() && i == made.size()) {
            continue;
        }
        ++mismatched_dates;
        std::printf("floor check: JD %.2f: %zu calls prepared, %zu made by the position; "
                    "first difference at call %zu:",
                    jd, expected.size(), made.size(), i);
        if (i < expected.size()) {
            print_call("prepared", expected[i]);
        }
        if (i < made.size()) {
            print_call("made", made[i]);
        }
        std::printf("\n");
    }
    if (mismatched_dates != 0) {
        std::printf("floor check: FAILED at %zu of %zu dates (the floor does not make the "
                    "position's calls; list them with --trace)\n",
                    mismatched_dates, suncoord::bench::BENCH_DATE_COUNT);
        return 1;
    }
    std::printf("floor check: at all %zu dates the floor makes the position's %zu calls, "
                "same functions, order and arguments\n",
                suncoord::bench::BENCH_DATE_COUNT, calls_per_date);
    return 0;
}
