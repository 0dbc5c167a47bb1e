// SPDX-License-Identifier: MIT
// Benchmarks of the position, of its floor (the same sines, cosines and
// power alone), of one table line, of the whole 32767-line table, of a
// 1,000,000-line table on 1, 2, 4 and every available thread, of the
// 1,000,000-line CSV table with velocity on one thread and on every one
// and, when ERFA is at hand, of its Earth ephemeris. Ends with the ratios
// of this run, the scaling table and every core against one job;
// --scaling-series=FILE also writes the scaling as "threads
// lines_per_second" lines for the plot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <time.h>    // clock_gettime
#include <unistd.h>  // isatty
#include <string>
#include <vector>

#include "program/dialogue/dialogue.hpp"
#include "program/output/writer.hpp"
#include "suncoord/internal.hpp"
#include "trig_calls.hpp"

#ifdef SUNCOORD_BENCH_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using suncoord::Vector3;
using suncoord::bench::BENCH_DATE_COUNT;
using suncoord::bench::TrigCall;
using suncoord::bench::TrigFunction;

static_assert((BENCH_DATE_COUNT & (BENCH_DATE_COUNT - 1)) == 0,
              "the date index wraps with a mask");
constexpr std::size_t DATE_MASK = BENCH_DATE_COUNT - 1;

// Lines of the whole table: the largest count the dialogue accepts.
constexpr int TABLE_LINES = 32767;

// --- one position ------------------------------------------------------

void position(benchmark::State& state) {
    const auto dates = suncoord::bench::bench_dates();
    std::size_t k = 0;
    for (auto _ : state) {
        Vector3 result = suncoord::sun_rectangular_coordinates(dates[k]);
        benchmark::DoNotOptimize(result);
        k = (k + 1) & DATE_MASK;
    }
}

// The dates of the whole table below: half a day apart from 2000 January
// 1.5. Neighbouring dates give neighbouring arguments, which the sine and
// cosine handle faster than the spread dates above.
void position_table_dates(benchmark::State& state) {
    const double jd0 = suncoord::julian_day_from_date(suncoord::CalendarDate{2000, 1, 1.5});
    int i = 0;
    for (auto _ : state) {
        Vector3 result = suncoord::sun_rectangular_coordinates(jd0 + static_cast<double>(i) * 0.5);
        benchmark::DoNotOptimize(result);
        if (++i == TABLE_LINES) {
            i = 0;
        }
    }
}

// --- the floor: the position's sin, cos, sincos and pow calls alone -----

// The calls of every date, in runs of one function; all dates share the
// sequence of functions, so one list of runs serves them all.
struct FloorPlan {
    struct Run {
        TrigFunction function;
        std::size_t count;
    };
    std::vector<Run> runs;
    std::vector<double> arguments;  // BENCH_DATE_COUNT blocks of calls_per_date
    std::size_t calls_per_date = 0;
};

bool make_floor_plan(FloorPlan& plan) {
    const auto dates = suncoord::bench::bench_dates();
    std::vector<TrigCall> first;
    for (std::size_t k = 0; k < BENCH_DATE_COUNT; ++k) {
        const std::vector<TrigCall> calls = suncoord::bench::position_trig_calls(dates[k]);
        if (k == 0) {
            first = calls;
            plan.calls_per_date = calls.size();
            for (const TrigCall& call : calls) {
                if (plan.runs.empty() || plan.runs.back().function != call.function) {
                    plan.runs.push_back({call.function, 0});
                }
                ++plan.runs.back().count;
            }
        } else if (calls.size() != first.size() ||
                   !std::equal(calls.begin(), calls.end(), first.begin(),
                               [](const TrigCall& a, const TrigCall& b) {
                                   return a.function == b.function;
                               })) {
            return false;
        }
        for (const TrigCall& call : calls) {
            plan.arguments.push_back(call.argument);
        }
    }
    return true;
}

// The position's calls alone: the library's functions (the floor of the
// position) or, for comparison, the platform's.
struct LibraryFunctions {
    static void sin_array(const double* x, double* y, std::size_t n) {
        suncoord::detail::cr_sin_array(x, y, n);
    }
    static void cos_array(const double* x, double* y, std::size_t n) {
        suncoord::detail::cr_cos_array(x, y, n);
    }
    static void sincos(double x, double* s, double* c) { suncoord::detail::cr_sincos(x, s, c); }
    static double exp10(double x) { return suncoord::detail::cr_exp10(x); }
};
struct PlatformFunctions {
    static void sin_array(const double* x, double* y, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            y[k] = std::sin(x[k]);
        }
    }
    static void cos_array(const double* x, double* y, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            y[k] = std::cos(x[k]);
        }
    }
    static void sincos(double x, double* s, double* c) {
        *s = std::sin(x);
        *c = std::cos(x);
    }
    static double exp10(double x) { return std::pow(10.0, x); }
};

template <class Functions>
double floor_date(const FloorPlan& plan, const double* argument) {
    double sum = 0.0;
    for (const FloorPlan::Run& run : plan.runs) {
        const double* const end = argument + run.count;
        switch (run.function) {
            case TrigFunction::sin:
            case TrigFunction::cos:
                // The position takes its sines and cosines as arrays.
                while (argument != end) {
                    double value[64];
                    const std::size_t n =
                        std::min<std::size_t>(64, static_cast<std::size_t>(end - argument));
                    if (run.function == TrigFunction::sin) {
                        Functions::sin_array(argument, value, n);
                    } else {
                        Functions::cos_array(argument, value, n);
                    }
                    for (std::size_t k = 0; k < n; ++k) {
                        sum += value[k];
                    }
                    argument += n;
                }
                break;
            case TrigFunction::sincos:
                for (; argument != end; ++argument) {
                    double sine = 0.0;
                    double cosine = 0.0;
                    Functions::sincos(*argument, &sine, &cosine);
                    sum += sine + cosine;
                }
                break;
            case TrigFunction::pow10:
                for (; argument != end; ++argument) {
                    sum += Functions::exp10(*argument);
                }
                break;
        }
    }
    return sum;
}

template <class Functions>
void floor_of_position(benchmark::State& state) {
    FloorPlan plan;
    if (!make_floor_plan(plan)) {
        state.SkipWithError("the dates do not share one sequence of calls");
        return;
    }
    std::size_t k = 0;
    for (auto _ : state) {
        double sum = floor_date<Functions>(plan, plan.arguments.data() + k * plan.calls_per_date);
        benchmark::DoNotOptimize(sum);
        k = (k + 1) & DATE_MASK;
    }
    state.counters["calls"] = static_cast<double>(plan.calls_per_date);
}

// --- one table line ----------------------------------------------------

struct TableLine {
    double jd;
    Vector3 position;
};

std::vector<TableLine> table_lines() {
    std::vector<TableLine> lines;
    for (const double jd : suncoord::bench::bench_dates()) {
        lines.push_back({jd, suncoord::sun_rectangular_coordinates(jd)});
    }
    return lines;
}

// The table path's own calls, format_table_line and fwrite, into a memory
// stream that starts again every 1024 lines.
void table_line(benchmark::State& state) {
    constexpr std::size_t LINES_PER_PASS = 1024;
    static char memory[LINES_PER_PASS * 64];
    static char stream_buffer[1 << 16];
    const std::vector<TableLine> lines = table_lines();
    std::FILE* out = fmemopen(memory, sizeof memory, "w");
    if (out == nullptr || std::setvbuf(out, stream_buffer, _IOFBF, sizeof stream_buffer) != 0) {
        state.SkipWithError("cannot open a memory stream");
        return;
    }
    std::size_t k = 0;
    std::size_t written = 0;
    for (auto _ : state) {
        const TableLine& line = lines[k];
        char text[suncoord::TABLE_LINE_MAX_LENGTH + 1];
        const int length = suncoord::format_table_line(text, sizeof text, line.jd, line.position);
        const std::size_t result = std::fwrite(text, 1, static_cast<std::size_t>(length), out);
        benchmark::DoNotOptimize(result);
        k = (k + 1) & DATE_MASK;
        if (++written == LINES_PER_PASS) {
            std::rewind(out);
            written = 0;
        }
    }
    std::fclose(out);
}

// format_table_line alone, into a character buffer.
void format_line(benchmark::State& state) {
    const std::vector<TableLine> lines = table_lines();
    char buffer[128];
    std::size_t k = 0;
    for (auto _ : state) {
        const TableLine& line = lines[k];
        const int length = suncoord::format_table_line(buffer, sizeof buffer, line.jd, line.position);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
        k = (k + 1) & DATE_MASK;
    }
}

// The C library's snprintf with the table format, for comparison: what
// format_table_line replaces.
void printf_line(benchmark::State& state) {
    const std::vector<TableLine> lines = table_lines();
    char buffer[128];
    std::size_t k = 0;
    for (auto _ : state) {
        const TableLine& line = lines[k];
        const int length = std::snprintf(buffer, sizeof buffer, suncoord::detail::TABLE_LINE_FORMAT, line.jd,
                                         line.position.x, line.position.y, line.position.z);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
        k = (k + 1) & DATE_MASK;
    }
}

// --- the whole table -----------------------------------------------------

// The program's dialogue and loop: 32767 lines, a half-day step, into
// /dev/null through a full buffer as the program's own standard output.
void whole_table(benchmark::State& state) {
    static char answers[] = "2000\n1\n1.5\n32767\n0.5\n";
    static char output_buffer[1 << 16];
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE* in = fmemopen(answers, sizeof answers - 1, "r");
        std::FILE* out = std::fopen("/dev/null", "w");
        if (in == nullptr || out == nullptr ||
            std::setvbuf(out, output_buffer, _IOFBF, sizeof output_buffer) != 0) {
            if (in != nullptr) {
                std::fclose(in);
            }
            if (out != nullptr) {
                std::fclose(out);
            }
            state.ResumeTiming();
            state.SkipWithError("cannot open the streams");
            break;
        }
        state.ResumeTiming();
        const int status = suncoord::program::run_program(in, out, stderr);
        state.PauseTiming();
        std::fclose(in);
        std::fclose(out);
        state.ResumeTiming();
        if (status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    state.counters["lines"] = TABLE_LINES;
}

// --- a long table on threads -----------------------------------------------

// CPU time of the whole process, every thread, in seconds.
double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lines of the scaling table: 1,000,000 half-day steps from 2000 January 1.5.
constexpr std::int64_t SCALING_LINES = 1000000;

// /dev/null through a full buffer of the caller's, as the program writes its standard
// output; nullptr (and the benchmark skipped) when it cannot be opened.
std::FILE* open_dev_null(benchmark::State& state, char* buffer, std::size_t size) {
    std::FILE* out = std::fopen("/dev/null", "w");
    if (out == nullptr || std::setvbuf(out, buffer, _IOFBF, size) != 0) {
        if (out != nullptr) {
            std::fclose(out);
        }
        state.SkipWithError("cannot open /dev/null");
        return nullptr;
    }
    return out;
}

// The table engine with state.range(0) worker threads into /dev/null
// through a full 64 KiB buffer, as the program writes its standard output.
void table_on_threads(benchmark::State& state) {
    static char output_buffer[1 << 16];
    const int jobs = static_cast<int>(state.range(0));
    const double jd0 = suncoord::julian_day_from_date(suncoord::CalendarDate{2000, 1, 1.5});
    std::FILE* out = open_dev_null(state, output_buffer, sizeof output_buffer);
    if (out == nullptr) {
        return;
    }
    double cpu_seconds = 0.0;
    for (auto _ : state) {
        const double cpu_before = process_cpu_seconds();
        suncoord::program::TableRequest table;
        table.span.start = suncoord::program::TableStart::at_julian_day(jd0);
        table.span.step = 0.5;
        table.span.count = SCALING_LINES;
        if (!suncoord::program::write_table(out, table, jobs) ||
            std::fflush(out) != 0) {
            state.SkipWithError("the table could not be written");
            break;
        }
        cpu_seconds += process_cpu_seconds() - cpu_before;
    }
    std::fclose(out);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(SCALING_LINES),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    // CPU seconds of every thread of the process per table.
    state.counters["cpu_s"] =
        benchmark::Counter(cpu_seconds, benchmark::Counter::kAvgIterations);
}

// The 1,000,000-line CSV table with velocity (7 exact numbers a line, five
// positions a line) on state.range(0) worker threads, into /dev/null as
// above.
void csv_velocity_on_threads(benchmark::State& state) {
    static char output_buffer[1 << 16];
    const int jobs = static_cast<int>(state.range(0));
    suncoord::program::TableRequest output;
    output.span.start = suncoord::program::TableStart::date(2000, 1, 1.5);
    output.span.step = 0.5;
    output.span.count = SCALING_LINES;
    output.options.format = suncoord::program::OutputFormat::csv;
    output.options.velocity = true;
    std::FILE* out = open_dev_null(state, output_buffer, sizeof output_buffer);
    if (out == nullptr) {
        return;
    }
    for (auto _ : state) {
        if (!suncoord::program::write_table(out, output, jobs) ||
            std::fflush(out) != 0) {
            state.SkipWithError("the table could not be written");
            break;
        }
    }
    std::fclose(out);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(SCALING_LINES),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// The thread counts of the scaling table: 1, 2, 4 and every available core.
std::vector<int> scaling_threads() {
    std::vector<int> threads = {1, 2, 4, suncoord::detail::available_cores()};
    std::sort(threads.begin(), threads.end());
    threads.erase(std::unique(threads.begin(), threads.end()), threads.end());
    return threads;
}

// --- the array forms: time scales and velocities ----------------------------

// Julian Days of the array benchmarks: 65536 dates spread over 1900-2100, one job,
// so that the ratios are those of the work per date.
constexpr std::size_t ARRAY_DATES = 65536;

std::vector<double> array_dates() {
    std::vector<double> jd(ARRAY_DATES);
    for (std::size_t k = 0; k < ARRAY_DATES; ++k) {
        jd[k] = 2415020.5 + static_cast<double>(k) * (73050.0 / ARRAY_DATES);
    }
    return jd;
}

// Positions of an array in TT (argument 0) or UT (argument 1).
void array_positions(benchmark::State& state) {
    const std::vector<double> jd = array_dates();
    std::vector<Vector3> positions(ARRAY_DATES);
    const auto scale = state.range(0) == 0 ? suncoord::TimeScale::tt : suncoord::TimeScale::ut;
    for (auto _ : state) {
        suncoord::sun_coordinates_array(jd.data(), positions.data(), ARRAY_DATES,
                                        suncoord::Frame::classic, scale, 1);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}

// Positions and velocities of an array, in rows of six, TT.
void array_states(benchmark::State& state) {
    const std::vector<double> jd = array_dates();
    std::vector<double> states(6 * ARRAY_DATES);
    for (auto _ : state) {
        suncoord::sun_state_array(jd.data(), states.data(), ARRAY_DATES,
                                  suncoord::Frame::classic, suncoord::TimeScale::tt, 1);
        benchmark::DoNotOptimize(states.data());
        benchmark::ClobberMemory();
    }
}

// --- the peer ------------------------------------------------------------

#ifdef SUNCOORD_BENCH_HAVE_ERFA
// ERFA's Earth ephemeris: the geocentric Sun is minus the heliocentric Earth.
void erfa_epv00(benchmark::State& state) {
    const auto dates = suncoord::bench::bench_dates();
    std::size_t k = 0;
    for (auto _ : state) {
        double heliocentric[2][3];
        double barycentric[2][3];
        const int status = eraEpv00(2400000.5, dates[k] - 2400000.5, heliocentric, barycentric);
        Vector3 sun{-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(sun);
        k = (k + 1) & DATE_MASK;
    }
}
#endif

// --- the summary -----------------------------------------------------------

// The console report, keeping each benchmark's CPU time per iteration in
// nanoseconds: the median of the repetitions when there are several.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(OutputOptions options) : benchmark::ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        benchmark::ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double nanoseconds = run.GetAdjustedCPUTime() * 1e9 / unit;
            const std::string& name = run.run_name.function_name;
            // Wall-clock seconds by name and argument ("table_on_threads/threads:4").
            const std::string with_args = name + "/" + run.run_name.args;
            const double seconds = run.GetAdjustedRealTime() / unit;
            const auto cpu = run.counters.find("cpu_s");
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians_[name] = nanoseconds;
                    real_medians_[with_args] = seconds;
                    if (cpu != run.counters.end()) {
                        cpu_medians_[with_args] = cpu->second.value;
                    }
                }
            } else {
                samples_[name].push_back(nanoseconds);
                real_samples_[with_args].push_back(seconds);
                if (cpu != run.counters.end()) {
                    cpu_samples_[with_args].push_back(cpu->second.value);
                }
            }
        }
    }

    // The cpu_s counter of name/args (CPU seconds of the whole process per
    // iteration), or a negative value.
    double process_cpu(const std::string& name_and_args) const {
        if (const auto found = cpu_medians_.find(name_and_args); found != cpu_medians_.end()) {
            return found->second;
        }
        const auto found = cpu_samples_.find(name_and_args);
        return found == cpu_samples_.end() ? -1.0 : median(found->second);
    }

    // Wall-clock seconds per iteration of name/args, or a negative value.
    double real_time(const std::string& name_and_args) const {
        if (const auto found = real_medians_.find(name_and_args); found != real_medians_.end()) {
            return found->second;
        }
        const auto found = real_samples_.find(name_and_args);
        return found == real_samples_.end() ? -1.0 : median(found->second);
    }

    // Nanoseconds per iteration, or a negative value when not measured.
    double time(const std::string& name) const {
        if (const auto found = medians_.find(name); found != medians_.end()) {
            return found->second;
        }
        const auto found = samples_.find(name);
        return found == samples_.end() ? -1.0 : median(found->second);
    }

private:
    static double median(std::vector<double> values) {
        if (values.empty()) {
            return -1.0;
        }
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle]
                                       : (values[middle - 1] + values[middle]) / 2.0;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> real_medians_;
    std::map<std::string, std::vector<double>> real_samples_;
    std::map<std::string, double> cpu_medians_;
    std::map<std::string, std::vector<double>> cpu_samples_;
};

void print_ratio(const char* label, double numerator, double denominator, const char* target) {
    if (numerator <= 0.0 || denominator <= 0.0) {
        std::printf("  %-46s   n/a\n", label);
        return;
    }
    std::printf("  %-46s %6.3f%s\n", label, numerator / denominator, target);
}

void print_time(const char* label, double nanoseconds) {
    if (nanoseconds > 0.0) {
        std::printf("\n  %-46s %8.0f ns", label, nanoseconds);
    }
}

void print_summary(const SummaryReporter& reporter) {
    const double position_ns = reporter.time("position");
    const double table_dates_ns = reporter.time("position_table_dates");
    const double floor_ns = reporter.time("floor");
    const double line_ns = reporter.time("table_line");
    const double format_ns = reporter.time("format_table_line");
    const double printf_ns = reporter.time("printf_line");
    const double table_ns = reporter.time("whole_table");
    const double erfa_ns = reporter.time("erfa_epv00");
    const double table_line_ns = table_ns > 0.0 ? table_ns / TABLE_LINES : -1.0;

    const char* build_type = SUNCOORD_BENCH_BUILD_TYPE;
    std::printf("\nsuncoord build type: %s (a warning above that the library was built as "
                "DEBUG concerns Google Benchmark's own library)\n",
                *build_type != '\0' ? build_type : "none");
    std::printf("Summary of this run (CPU time per call, median of the repetitions):\n");
    print_ratio("position / floor", position_ns, floor_ns, "   (target: at most 1.15)");
    print_ratio("table line / position", line_ns, position_ns, "   (target: below 0.25)");
    print_ratio("table line / position, table's dates", line_ns, table_dates_ns, "");
    print_ratio("format_table_line / position", format_ns, position_ns,
                "   (target: at most 0.05)");
    print_ratio("snprintf of the line / position", printf_ns, position_ns, "");
    print_ratio("whole table per line / position, table's dates", table_line_ns, table_dates_ns,
                "");
#ifdef SUNCOORD_BENCH_HAVE_ERFA
    print_ratio("ERFA eraEpv00 / position", erfa_ns, position_ns, "");
#else
    static_cast<void>(erfa_ns);
    std::printf("  %-46s   not built (ERFA not found)\n", "ERFA eraEpv00 / position");
#endif
    std::printf("Times of this run on this machine:");
    print_time("position", position_ns);
    print_time("position at the table's dates", table_dates_ns);
    print_time("floor", floor_ns);
    print_time("table line", line_ns);
    print_time("format_table_line", format_ns);
    print_time("snprintf of the line", printf_ns);
    print_time("whole table per line", table_line_ns);
#ifdef SUNCOORD_BENCH_HAVE_ERFA
    print_time("eraEpv00", erfa_ns);
#endif
    std::printf("\n");
}

// The times of the position, its floor and the whole table, one "name ns"
// a line, for a run of the bench-only build with the platform's sin, cos
// and pow (suncoord_bench_platform --times-out=FILE).
const char* const COMPARED[] = {"position", "floor", "whole_table"};

void write_times(const SummaryReporter& reporter, const char* path) {
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        return;
    }
    for (const char* name : COMPARED) {
        std::fprintf(out, "%s %.6g\n", name, reporter.time(name));
    }
    std::fclose(out);
}

// The library's correctly rounded sin, cos and 10^x against the platform's:
// the same benchmarks of the bench-only build that takes the platform's.
void print_platform_comparison(const SummaryReporter& reporter, const char* path) {
    std::map<std::string, double> platform;
    if (std::FILE* in = std::fopen(path, "r")) {
        char name[64];
        double ns = 0.0;
        while (std::fscanf(in, "%63s %lf", name, &ns) == 2) {
            platform[name] = ns;
        }
        std::fclose(in);
    }
    std::printf("\nThe library's correctly rounded sin, cos and 10^x against the platform's\n"
                "(the same code built with the platform's sin, cos and pow, for the bench only;\n"
                "CPU time, median of the repetitions):\n");
    print_ratio("one-job table per line, library / platform", reporter.time("whole_table"),
                platform["whole_table"], "   (target: at most 1.25)");
    print_ratio("position, library / platform", reporter.time("position"), platform["position"],
                "");
    print_ratio("floor, library / platform", reporter.time("floor"), platform["floor"], "");
    print_ratio("floor with the platform's functions / floor", reporter.time("floor_platform"),
                reporter.time("floor"), "");
}

// The scaling table, and its series for the plot when a file is named.
void print_scaling(const SummaryReporter& reporter, const char* series_path) {
    const double one = reporter.real_time("table_on_threads/threads:1");
    bool measured = false;
    for (const int threads : scaling_threads()) {
        measured = measured ||
                   reporter.real_time("table_on_threads/threads:" + std::to_string(threads)) > 0.0;
    }
    if (!measured) {
        return;
    }
    std::printf("\nThe %lld-line table into /dev/null on worker threads (%d cores available;\n"
                "wall-clock time, median of the repetitions):\n",
                static_cast<long long>(SCALING_LINES), suncoord::detail::available_cores());
    std::printf("  %7s %9s %12s %9s %11s %8s\n", "threads", "seconds", "lines/s", "speed-up",
                "efficiency", "CPU s");
    std::FILE* series = series_path != nullptr ? std::fopen(series_path, "w") : nullptr;
    if (series_path != nullptr && series == nullptr) {
        std::printf("  (cannot write %s)\n", series_path);
    }
    for (const int threads : scaling_threads()) {
        const double seconds = reporter.real_time("table_on_threads/threads:" + std::to_string(threads));
        if (seconds <= 0.0) {
            std::printf("  %7d   n/a\n", threads);
            continue;
        }
        const double rate = static_cast<double>(SCALING_LINES) / seconds;
        const double cpu =
            reporter.process_cpu("table_on_threads/threads:" + std::to_string(threads));
        if (one > 0.0) {
            const double speed_up = one / seconds;
            std::printf("  %7d %9.3f %12.0f %9.2f %11.2f %8.2f%s\n", threads, seconds, rate,
                        speed_up, speed_up / threads, cpu,
                        threads > 1 ? "   (target: efficiency at least 0.8)" : "");
        } else {
            std::printf("  %7d %9.3f %12.0f %9s %11s %8.2f\n", threads, seconds, rate, "n/a",
                        "n/a", cpu);
        }
        if (series != nullptr) {
            std::fprintf(series, "%d %.0f\n", threads, rate);
        }
    }
    if (series != nullptr) {
        std::fclose(series);
    }
    std::printf("  (CPU s: the CPU time of all the process's threads per table. Near the\n"
                "  one-thread figure, the threads add no work of their own, and a lower\n"
                "  efficiency means that they waited for cores taken by other work.)\n");
}

// The engine stopped in the middle of 1024 blocks of 16 items (8 bytes each): by a
// producer that throws at block 512 (state.range(1) 0), or by the check once block 512
// would be next (1: the producer then never throws); on state.range(0) threads. The
// time from the stop (the throw, or the check's answer) to run_blocks' return.
struct StoppedWork {
    std::int64_t stop_item = 16 * 512;
    bool cancelled_by_check = false;  // the check stops the run; the producer never throws
    std::int64_t consumed = 0;
    std::atomic<std::int64_t> stopped_ns{0};
};

std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct StoppedFault {};

std::size_t produce_until_stop(const void* context, std::int64_t begin, std::int64_t end,
                               char* bytes) {
    auto& work = *const_cast<StoppedWork*>(static_cast<const StoppedWork*>(context));
    if (!work.cancelled_by_check && work.stop_item >= begin && work.stop_item < end) {
        work.stopped_ns.store(now_ns());
        throw StoppedFault{};
    }
    std::memset(bytes, 's', static_cast<std::size_t>(end - begin) * 8);
    return static_cast<std::size_t>(end - begin) * 8;
}

bool consume_until_stop(void* context, std::int64_t, std::int64_t end, const char*,
                        std::size_t) {
    static_cast<StoppedWork*>(context)->consumed = end;
    return true;
}

bool cancel_after_stop_item(void* context) {
    auto& work = *static_cast<StoppedWork*>(context);
    if (work.consumed >= 16 * 512) {
        work.stopped_ns.store(now_ns());
        return true;
    }
    return false;
}

void stopped_run(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const bool by_check = state.range(1) != 0;
    for (auto _ : state) {
        StoppedWork stopped;
        suncoord::detail::BlockWork work{produce_until_stop, &stopped, consume_until_stop, &stopped,
                                 8, 16};
        if (by_check) {
            stopped.cancelled_by_check = true;
            work.cancelled = cancel_after_stop_item;
            work.cancel_context = &stopped;
        }
        try {
            suncoord::detail::run_blocks(work, 0, 16 * 1024, jobs);
        } catch (const StoppedFault&) {
        }
        const std::int64_t returned = now_ns();
        state.SetIterationTime(static_cast<double>(returned - stopped.stopped_ns.load()) * 1e-9);
    }
}

// A stopped run returns promptly: the median time from the stop to the return, against
// its target.
void print_stop_targets(const SummaryReporter& reporter) {
    const std::string cores = std::to_string(suncoord::detail::available_cores());
    std::printf("\nA run stopped in its middle, from the stop to run_blocks' return (median):\n");
    for (const char* threads : {"1", cores.c_str()}) {
        for (const char* by : {"0", "1"}) {
            const std::string name =
                std::string("stopped_run/threads:") + threads + "/check:" + by;
            const double seconds = reporter.real_time(name);
            const std::string label = std::string(by[0] == '1' ? "cancelled by the check"
                                                                : "a producer throws") +
                                      ", " + threads + " threads";
            if (seconds < 0.0) {
                std::printf("  %-46s   n/a\n", label.c_str());
                continue;
            }
            std::printf("  %-46s %8.3f ms (target: at most 1000 ms) %s\n", label.c_str(),
                        seconds * 1e3, seconds <= 1.0 ? "met" : "NOT met");
        }
    }
}

// Every core against one job on the 1,000,000-line tables: the wall-clock
// time of every core over that of one job, against its target.
void print_scaling_targets(const SummaryReporter& reporter) {
    const std::string cores = std::to_string(suncoord::detail::available_cores());
    struct Target {
        const char* label;
        const char* benchmark;
        double most;  // the target: at most this ratio
    };
    const Target targets[] = {
        {"CSV with velocity, every core / one job", "csv_velocity_on_threads", 0.15},
        {"classic table, every core / one job", "table_on_threads", 0.12},
    };
    std::printf("\nThe %lld-line tables into /dev/null, every core (%s) against one job\n"
                "(wall-clock time, median of the repetitions):\n",
                static_cast<long long>(SCALING_LINES), cores.c_str());
    for (const Target& target : targets) {
        const std::string name = std::string(target.benchmark) + "/threads:";
        const double one = reporter.real_time(name + "1");
        const double all = reporter.real_time(name + cores);
        if (one <= 0.0 || all <= 0.0) {
            std::printf("  %-46s   n/a\n", target.label);
            continue;
        }
        const double ratio = all / one;
        std::printf("  %-46s %6.3f   (target: at most %.2f) %s\n", target.label, ratio,
                    target.most, ratio <= target.most ? "met" : "NOT met");
    }
}

// The array forms on one job: UT against TT, and positions with velocities (rows of
// six) against positions alone, each against its target.
void print_array_targets(const SummaryReporter& reporter) {
    const double tt = reporter.real_time("array_positions/ut:0");
    const double ut = reporter.real_time("array_positions/ut:1");
    const double states = reporter.real_time("array_states/");
    std::printf("\nThe array forms, %zu Julian Days on one job (wall-clock time, median):\n",
                ARRAY_DATES);
    struct Target {
        const char* label;
        double numerator;
        double denominator;
        double most;
    };
    const Target targets[] = {
        {"UT array / TT array", ut, tt, 1.1},
        {"a date with its velocity / a date without", states, tt, 1.6},
    };
    for (const Target& target : targets) {
        if (target.numerator <= 0.0 || target.denominator <= 0.0) {
            std::printf("  %-46s   n/a\n", target.label);
            continue;
        }
        const double ratio = target.numerator / target.denominator;
        std::printf("  %-46s %6.3f   (target: at most %.2f) %s\n", target.label, ratio,
                    target.most, ratio <= target.most ? "met" : "NOT met");
    }
    if (tt > 0.0) {
        std::printf("  %-46s %8.3f us\n", "TT position per date", tt * 1e6 / ARRAY_DATES);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --scaling-series=FILE, --times-out=FILE and --platform-times=FILE are
    // this program's own; the rest go to Google Benchmark.
    const char* series_path = nullptr;
    const char* times_out = nullptr;
    const char* platform_times = nullptr;
    constexpr const char* SERIES_OPTION = "--scaling-series=";
    constexpr const char* TIMES_OUT_OPTION = "--times-out=";
    constexpr const char* PLATFORM_OPTION = "--platform-times=";
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], SERIES_OPTION, std::strlen(SERIES_OPTION)) == 0) {
            series_path = argv[k] + std::strlen(SERIES_OPTION);
        } else if (std::strncmp(argv[k], TIMES_OUT_OPTION, std::strlen(TIMES_OUT_OPTION)) == 0) {
            times_out = argv[k] + std::strlen(TIMES_OUT_OPTION);
        } else if (std::strncmp(argv[k], PLATFORM_OPTION, std::strlen(PLATFORM_OPTION)) == 0) {
            platform_times = argv[k] + std::strlen(PLATFORM_OPTION);
        } else {
            argv[kept++] = argv[k];
        }
    }
    argc = kept;

    benchmark::RegisterBenchmark("position", position);
    benchmark::RegisterBenchmark("position_table_dates", position_table_dates);
    benchmark::RegisterBenchmark("floor", floor_of_position<LibraryFunctions>);
    benchmark::RegisterBenchmark("floor_platform", floor_of_position<PlatformFunctions>);
    benchmark::RegisterBenchmark("table_line", table_line);
    benchmark::RegisterBenchmark("format_table_line", format_line);
    benchmark::RegisterBenchmark("printf_line", printf_line);
    benchmark::RegisterBenchmark("whole_table", whole_table)->Unit(benchmark::kMillisecond);
    // Each run several seconds on one thread: one iteration a repetition,
    // three repetitions whatever the command line asks of the others.
    auto* scaling = benchmark::RegisterBenchmark("table_on_threads", table_on_threads);
    for (const int threads : scaling_threads()) {
        scaling->Arg(threads);
    }
    scaling->ArgName("threads")->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1)
        ->Repetitions(3);
    // One job about 20 seconds: a single run; every core three.
    const int cores = suncoord::detail::available_cores();
    benchmark::RegisterBenchmark("csv_velocity_on_threads", csv_velocity_on_threads)
        ->Arg(1)->ArgName("threads")->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1)
        ->Repetitions(1);
    if (cores > 1) {
        benchmark::RegisterBenchmark("csv_velocity_on_threads", csv_velocity_on_threads)
            ->Arg(cores)->ArgName("threads")->UseRealTime()->Unit(benchmark::kSecond)
            ->Iterations(1)->Repetitions(3);
    }
    benchmark::RegisterBenchmark("array_positions", array_positions)
        ->Arg(0)->Arg(1)->ArgName("ut")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("array_states", array_states)->Unit(benchmark::kMillisecond);
    auto* stopped = benchmark::RegisterBenchmark("stopped_run", stopped_run);
    for (const int threads : {1, cores}) {
        stopped->Args({threads, 0})->Args({threads, 1});
        if (cores == 1) {
            break;
        }
    }
    stopped->ArgNames({"threads", "check"})->UseManualTime()->Unit(benchmark::kMillisecond);
#ifdef SUNCOORD_BENCH_HAVE_ERFA
    benchmark::RegisterBenchmark("erfa_epv00", erfa_epv00);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter(isatty(fileno(stdout)) != 0 ? SummaryReporter::OO_ColorTabular
                                                          : SummaryReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (times_out != nullptr) {
        write_times(reporter, times_out);
    }
    print_summary(reporter);
    if (platform_times != nullptr) {
        print_platform_comparison(reporter, platform_times);
    }
    print_scaling(reporter, series_path);
    print_scaling_targets(reporter);
    print_array_targets(reporter);
    print_stop_targets(reporter);
    benchmark::Shutdown();
    return 0;
}
