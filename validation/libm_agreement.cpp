// SPDX-License-Identifier: MIT
// How often two C runtimes' sin, cos and pow give different doubles for the
// calls the Sun's position makes, and how often that shows in the
// coordinates and in the printed table line.
//
//   libm_agreement write FILE     on the reference platform (glibc): the
//                                 arguments and results of every call, the
//                                 coordinates and the table line, per date
//   libm_agreement compare FILE   on the other platform (the Windows build,
//                                 under Wine): the same calls on the stored
//                                 arguments, the position and the line
//                                 computed afresh, and the differences
//
// Dates: 10000 from the year -4000 to 6000 (about 365 days apart), and 1000
// of the Julian Days JD 2451545 + k * 1e9, k = -500 .. 499, those of a table
// with a step of 1e9 days.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "suncoord/internal.hpp"
#include "trig_calls.hpp"

namespace {

using suncoord::bench::TrigCall;
using suncoord::bench::TrigFunction;

constexpr std::size_t LINE_BYTES = 64;

struct CallResult {
    std::uint8_t function;
    double argument;
    double first;   // sin, cos or pow(10, x); the sine for sincos
    double second;  // the cosine for sincos, else 0
};

struct DateRecord {
    double jd = 0.0;
    std::vector<CallResult> calls;
    suncoord::Vector3 position{};
    char line[LINE_BYTES]{};
};

std::vector<double> measured_dates() {
    std::vector<double> dates;
    // -4000 January 1.5 (JD 260423.0) to 6000 January 1.5 (JD 3912923.0).
    const double first = 260423.0;
    const double last = 3912923.0;
    for (int i = 0; i < 10000; ++i) {
        dates.push_back(first + static_cast<double>(i) * ((last - first) / 10000.0));
    }
    for (int k = -500; k < 500; ++k) {
        dates.push_back(2451545.0 + static_cast<double>(k) * 1e9);
    }
    return dates;
}

CallResult evaluate(std::uint8_t function, double argument) {
    CallResult r{function, argument, 0.0, 0.0};
    switch (static_cast<TrigFunction>(function)) {
        case TrigFunction::sin:
            r.first = std::sin(argument);
            break;
        case TrigFunction::cos:
            r.first = std::cos(argument);
            break;
        case TrigFunction::sincos:
            r.first = std::sin(argument);
            r.second = std::cos(argument);
            break;
        case TrigFunction::pow10:
            r.first = std::pow(10.0, argument);
            break;
    }
    return r;
}

DateRecord compute(double jd) {
    DateRecord record;
    record.jd = jd;
    for (const TrigCall& call : suncoord::bench::position_trig_calls(jd)) {
        record.calls.push_back(evaluate(static_cast<std::uint8_t>(call.function), call.argument));
    }
    record.position = suncoord::sun_rectangular_coordinates(jd);
    suncoord::format_table_line(record.line, sizeof record.line, jd, record.position);
    return record;
}

template <typename T>
void put(std::FILE* file, const T& value) {
    std::fwrite(&value, sizeof value, 1, file);
}

template <typename T>
bool get(std::FILE* file, T& value) {
    return std::fread(&value, sizeof value, 1, file) == 1;
}

bool read_record(std::FILE* file, DateRecord& record) {
    std::uint32_t count = 0;
    if (!get(file, record.jd) || !get(file, count)) {
        return false;
    }
    record.calls.resize(count);
    for (CallResult& c : record.calls) {
        if (!get(file, c.function) || !get(file, c.argument) || !get(file, c.first) ||
            !get(file, c.second)) {
            return false;
        }
    }
    return get(file, record.position.x) && get(file, record.position.y) &&
           get(file, record.position.z) &&
           std::fread(record.line, 1, LINE_BYTES, file) == LINE_BYTES;
}

// Distance of two doubles in units in the last place (steps between
// neighbouring doubles); any NaN is as far as can be from a number.
std::uint64_t ulps_apart(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    }
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? INT64_MIN - bits : bits;
    };
    const std::int64_t x = ordered(a);
    const std::int64_t y = ordered(b);
    return x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                 : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
}

// "-nan" as " nan": the line without the sign of its NaNs.
std::string without_nan_sign(const char* line) {
    std::string text(line, strnlen(line, LINE_BYTES));
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at)) {
        text[at] = ' ';
    }
    return text;
}

struct Tally {
    long long count = 0;
    long long differ = 0;
    std::uint64_t largest = 0;

    void add(double reference, double actual) {
        ++count;
        const std::uint64_t apart = ulps_apart(reference, actual);
        if (apart != 0) {
            ++differ;
            largest = apart > largest ? apart : largest;
        }
    }

    void print(const char* what) const {
        std::printf("  %-26s %9lld, %7lld differ (%.3f%%), largest %llu ulp\n", what, count,
                    differ, count != 0 ? 100.0 * static_cast<double>(differ) / static_cast<double>(count) : 0.0,
                    static_cast<unsigned long long>(largest));
    }
};

struct DateTally {
    long long dates = 0;
    long long calls_differ = 0;     // dates with at least one call different
    long long position_differs = 0;  // dates with x, y or z different
    long long line_digits = 0;       // dates whose table line has other digits
    long long line_nan_sign = 0;     // dates whose table line differs in a NaN's sign only
    std::uint64_t largest = 0;       // largest difference of x, y or z, ulp
    Tally sin, cos, pow10;
};

void print_dates(const char* what, const DateTally& t) {
    std::printf("%s: %lld dates\n", what, t.dates);
    t.sin.print("sin calls:");
    t.cos.print("cos calls:");
    t.pow10.print("pow(10, x) calls:");
    std::printf("  dates with a call that differs: %lld (%.2f%%)\n", t.calls_differ,
                100.0 * static_cast<double>(t.calls_differ) / static_cast<double>(t.dates));
    std::printf("  dates whose X, Y or Z differs:  %lld (%.2f%%), largest %llu ulp\n",
                t.position_differs,
                100.0 * static_cast<double>(t.position_differs) / static_cast<double>(t.dates),
                static_cast<unsigned long long>(t.largest));
    std::printf("  dates whose table line has other digits: %lld\n", t.line_digits);
    std::printf("  dates whose table line differs only in a NaN's sign: %lld\n", t.line_nan_sign);
}

int write_all(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return 1;
    }
    for (const double jd : measured_dates()) {
        const DateRecord record = compute(jd);
        put(file, record.jd);
        put(file, static_cast<std::uint32_t>(record.calls.size()));
        for (const CallResult& c : record.calls) {
            put(file, c.function);
            put(file, c.argument);
            put(file, c.first);
            put(file, c.second);
        }
        put(file, record.position.x);
        put(file, record.position.y);
        put(file, record.position.z);
        std::fwrite(record.line, 1, LINE_BYTES, file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

int compare_all(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::perror(path);
        return 1;
    }
    DateTally ordinary, huge;
    DateRecord reference;
    long long index = 0;
    while (read_record(file, reference)) {
        DateTally& t = index++ < 10000 ? ordinary : huge;
        ++t.dates;
        bool any_call = false;
        for (const CallResult& c : reference.calls) {
            const CallResult mine = evaluate(c.function, c.argument);
            switch (static_cast<TrigFunction>(c.function)) {
                case TrigFunction::sin:
                    t.sin.add(c.first, mine.first);
                    break;
                case TrigFunction::cos:
                    t.cos.add(c.first, mine.first);
                    break;
                case TrigFunction::sincos:
                    t.sin.add(c.first, mine.first);
                    t.cos.add(c.second, mine.second);
                    break;
                case TrigFunction::pow10:
                    t.pow10.add(c.first, mine.first);
                    break;
            }
            any_call = any_call || ulps_apart(c.first, mine.first) != 0 ||
                       ulps_apart(c.second, mine.second) != 0;
        }
        t.calls_differ += any_call ? 1 : 0;
        const suncoord::Vector3 v = suncoord::sun_rectangular_coordinates(reference.jd);
        std::uint64_t apart = 0;
        for (const auto& [a, b] : {std::pair{reference.position.x, v.x},
                                   std::pair{reference.position.y, v.y},
                                   std::pair{reference.position.z, v.z}}) {
            const std::uint64_t d = ulps_apart(a, b);
            apart = d > apart ? d : apart;
        }
        t.position_differs += apart != 0 ? 1 : 0;
        t.largest = apart > t.largest ? apart : t.largest;
        char line[LINE_BYTES]{};
        suncoord::format_table_line(line, sizeof line, reference.jd, v);
        if (std::memcmp(line, reference.line, LINE_BYTES) != 0) {
            const std::string a = without_nan_sign(line);
            const std::string b = without_nan_sign(reference.line);
            ++(a == b ? t.line_nan_sign : t.line_digits);
        }
    }
    std::fclose(file);
    if (index != 11000) {
        std::fprintf(stderr, "libm_agreement: %s holds %lld dates, not 11000\n", path, index);
        return 1;
    }
    print_dates("Years -4000 to 6000", ordinary);
    print_dates("JD 2451545 + k * 1e9, k = -500 .. 499", huge);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        return write_all(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "compare") == 0) {
        return compare_all(argv[2]);
    }
    std::fprintf(stderr, "usage: libm_agreement write|compare FILE\n");
    return 2;
}
