// Accuracy of sun_rectangular_coordinates against ERFA's Earth ephemeris.
//
//   suncoord_validate report [SERIES_FILE]
//       Markdown report on standard output: per-century figures over
//       1600-2400, headline figures and the best-fitting equinox. With
//       SERIES_FILE, also writes one line "year arcsec" per sample.
//   suncoord_validate check MAX_ARCSEC RMS_ARCSEC MAX_AU RMS_AU
//       Exit status 1 when, over 1800-2200, the largest or RMS angular error
//       (arcsec) or the largest or RMS distance error (AU) exceeds its bound.
//
// The Julian Day is taken as TT (and TDB = TT for ERFA). The reference is
// the geometric geocentric Sun, minus the Earth's heliocentric position of
// eraEpv00 (ICRS axes), turned to the mean equator and equinox of J2000.0
// by the frame bias of eraBp00.

#include <erfa.h>
#include <erfaextra.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "suncoord/suncoord.hpp"

namespace {

constexpr double MJD_ZERO = 2400000.5;        // JD of MJD 0 (days)
constexpr double STEP_DAYS = 0.5;             // sampling step (days)
constexpr double ARCSEC_PER_RADIAN = 206264.80624709636;
constexpr double DISTANCE_UNIT = 1e-7;        // table unit of distances (AU)
constexpr int FIRST_YEAR = 1600;
constexpr int LAST_YEAR = 2400;               // end of the span (exclusive)

// Gregorian January 1.0 of year as a Julian Day.
double january_first(int year) {
    double djm0 = 0.0;
    double djm = 0.0;
    eraCal2jd(year, 1, 1, &djm0, &djm);
    return djm0 + djm;
}

// m = the larger of m and v; a NaN, once met, stays so that it cannot hide.
void keep_largest(double& m, double v) {
    if (!std::isnan(m) && !(v <= m)) {
        m = v;
    }
}

// One instant of the comparison.
struct Sample {
    double jd;                // Julian Day (TT)
    double reference[3];      // ERFA Sun, mean equator and equinox of J2000.0 (AU)
    double table[3];          // sun_rectangular_coordinates (AU)
    double separation;        // angle between the two (arcsec)
    double distance;          // |table| - |reference| (AU)
    double component;         // largest |table_i - reference_i| (AU)
};

std::vector<Sample> compare(int first_year, int last_year) {
    double rb[3][3];
    double rp[3][3];
    double rbp[3][3];
    eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);  // rb: ICRS to mean J2000.0

    const double start = january_first(first_year);
    const double end = january_first(last_year);
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>((end - start) / STEP_DAYS) + 1);
    for (long i = 0;; ++i) {
        const double jd = start + static_cast<double>(i) * STEP_DAYS;
        if (jd >= end) {
            break;
        }
        Sample s{};
        s.jd = jd;
        double pvh[2][3];
        double pvb[2][3];
        eraEpv00(MJD_ZERO, jd - MJD_ZERO, pvh, pvb);  // status 1 outside 1900-2100: still used
        double sun_icrs[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
        eraRxp(rb, sun_icrs, s.reference);
        const suncoord::Vector3 v = suncoord::sun_rectangular_coordinates(jd);
        s.table[0] = v.x;
        s.table[1] = v.y;
        s.table[2] = v.z;
        s.separation = eraSepp(s.table, s.reference) * ARCSEC_PER_RADIAN;
        s.distance = eraPm(s.table) - eraPm(s.reference);
        s.component = 0.0;
        for (int k = 0; k < 3; ++k) {
            keep_largest(s.component, std::fabs(s.table[k] - s.reference[k]));
        }
        samples.push_back(s);
    }
    return samples;
}

// Largest and root-mean-square values of the three figures.
struct Figures {
    std::size_t count = 0;
    double max_separation = 0.0;   // arcsec
    double rms_separation = 0.0;   // arcsec
    double max_distance = 0.0;     // largest |distance error| (AU)
    double rms_distance = 0.0;     // AU
    double max_component = 0.0;    // AU
    double rms_component = 0.0;    // AU
};

// Figures of the samples with from <= jd < to.
Figures figures(const std::vector<Sample>& samples, double from, double to) {
    Figures f;
    double ss = 0.0;
    double sd = 0.0;
    double sc = 0.0;
    for (const Sample& s : samples) {
        if (s.jd < from || s.jd >= to) {
            continue;
        }
        ++f.count;
        const double d = std::fabs(s.distance);
        keep_largest(f.max_separation, s.separation);
        keep_largest(f.max_distance, d);
        keep_largest(f.max_component, s.component);
        ss += s.separation * s.separation;
        sd += s.distance * s.distance;
        sc += s.component * s.component;
    }
    if (f.count > 0) {
        const double n = static_cast<double>(f.count);
        f.rms_separation = std::sqrt(ss / n);
        f.rms_distance = std::sqrt(sd / n);
        f.rms_component = std::sqrt(sc / n);
    }
    return f;
}

// Angular errors (arcsec) with the reference referred to the mean equator
// and equinox of Julian epoch `epoch` by the IAU 1976 precession.
struct FrameFit {
    double rms;   // arcsec
    double max;   // arcsec
};

FrameFit fit_at_epoch(const std::vector<Sample>& samples, double from, double to,
                      double epoch) {
    double djm0 = 0.0;
    double djm = 0.0;
    eraEpj2jd(epoch, &djm0, &djm);
    double p[3][3];
    eraPmat76(djm0, djm, p);  // J2000.0 to the mean equinox of epoch
    double sum = 0.0;
    double largest = 0.0;
    std::size_t count = 0;
    for (const Sample& s : samples) {
        if (s.jd < from || s.jd >= to) {
            continue;
        }
        double r[3];
        double t[3] = {s.table[0], s.table[1], s.table[2]};
        double ref[3] = {s.reference[0], s.reference[1], s.reference[2]};
        eraRxp(p, ref, r);
        const double a = eraSepp(t, r) * ARCSEC_PER_RADIAN;
        sum += a * a;
        largest = std::max(largest, a);
        ++count;
    }
    return {std::sqrt(sum / static_cast<double>(count)), largest};
}

// Julian epoch (years) minimising the RMS angular error over from <= jd < to:
// a grid of one year over 1990-2010, then golden-section search within a
// year of its best point, to 1e-5 year (about 5 minutes).
double best_epoch(const std::vector<Sample>& samples, double from, double to) {
    auto rms = [&](double epoch) { return fit_at_epoch(samples, from, to, epoch).rms; };
    double best = 1990.0;
    double best_rms = rms(best);
    for (double e = 1991.0; e <= 2010.0; e += 1.0) {
        const double r = rms(e);
        if (r < best_rms) {
            best_rms = r;
            best = e;
        }
    }
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = best - 1.0;
    double b = best + 1.0;
    double c = b - g * (b - a);
    double d = a + g * (b - a);
    double fc = rms(c);
    double fd = rms(d);
    while (b - a > 1e-5) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = rms(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = rms(d);
        }
    }
    return (a + b) / 2.0;
}

void print_row(const char* label, const Figures& f) {
    std::printf("| %s | %.3f | %.3f | %.2f | %.2f | %.2f | %.2f |\n", label, f.max_separation,
                f.rms_separation, f.max_distance / DISTANCE_UNIT, f.rms_distance / DISTANCE_UNIT,
                f.max_component / DISTANCE_UNIT, f.rms_component / DISTANCE_UNIT);
}

int report(const char* series_path) {
    const std::vector<Sample> samples = compare(FIRST_YEAR, LAST_YEAR);

    if (series_path != nullptr) {
        std::FILE* out = std::fopen(series_path, "w");
        if (out == nullptr) {
            std::fprintf(stderr, "suncoord_validate: cannot write %s\n", series_path);
            return 1;
        }
        for (const Sample& s : samples) {
            std::fprintf(out, "%.5f %.5f\n", eraEpj(s.jd, 0.0), s.separation);
        }
        if (std::fclose(out) != 0) {
            std::fprintf(stderr, "suncoord_validate: cannot write %s\n", series_path);
            return 1;
        }
    }

    const double all_from = january_first(FIRST_YEAR);
    const double all_to = january_first(LAST_YEAR);
    const Figures all = figures(samples, all_from, all_to);
    const Figures middle = figures(samples, january_first(1800), january_first(2200));
    const Figures modern = figures(samples, january_first(1900), january_first(2100));
    const double epoch = best_epoch(samples, all_from, all_to);
    const double epoch_middle = best_epoch(samples, january_first(1800), january_first(2200));
    const FrameFit at_j2000 = fit_at_epoch(samples, all_from, all_to, 2000.0);
    const FrameFit at_best = fit_at_epoch(samples, all_from, all_to, epoch);
    double djm0 = 0.0;
    double djm = 0.0;
    eraEpj2jd(epoch, &djm0, &djm);

    std::printf("# Accuracy\n\n");
    std::printf("<!-- Written by `make accuracy` (validation/validate.cpp); do not edit. -->\n\n");
    std::printf(
        "The coordinates of `sun_rectangular_coordinates` compared with the geometric\n"
        "geocentric Sun of ERFA %s: minus the heliocentric position of the Earth from\n"
        "`eraEpv00`, turned from ICRS axes to the mean equator and equinox of J2000.0\n"
        "by the frame bias of `eraBp00`. The Julian Day is taken as Terrestrial Time\n"
        "(and TDB = TT for ERFA). Every %.1f day from %d January 1.0 to %d January 1.0\n"
        "(Gregorian, end excluded): %zu instants.\n\n",
        eraVersion(), STEP_DAYS, FIRST_YEAR, LAST_YEAR, all.count);
    std::printf(
        "- angle: the angular separation of the two vectors, seconds of arc;\n"
        "- distance: |table| - |ERFA|, the error of the radius vector;\n"
        "- component: the largest of |dX|, |dY|, |dZ| at each instant.\n\n"
        "Distances are in units of 1e-7 AU (the last decimal printed in a table\n"
        "line, about 15 km). `eraEpv00` is itself a fit to a modern numerical\n"
        "ephemeris over 1900-2100, where it is good to a few kilometres (a few\n"
        "milliarcseconds); outside that span ERFA flags its result as less\n"
        "accurate, so part of the difference shown for the earliest and latest\n"
        "centuries may be the reference's own.\n\n");

    std::printf("## Headline\n\n");
    std::printf("| span | max angle (\") | RMS angle (\") | max distance (1e-7 AU) |\n");
    std::printf("|---|---|---|---|\n");
    std::printf("| 1900-2100 | %.3f | %.3f | %.2f |\n", modern.max_separation,
                modern.rms_separation, modern.max_distance / DISTANCE_UNIT);
    std::printf("| 1800-2200 | %.3f | %.3f | %.2f |\n", middle.max_separation,
                middle.rms_separation, middle.max_distance / DISTANCE_UNIT);
    std::printf("| 1600-2400 | %.3f | %.3f | %.2f |\n\n", all.max_separation, all.rms_separation,
                all.max_distance / DISTANCE_UNIT);

    std::printf("## By century\n\n");
    std::printf(
        "| century | max angle (\") | RMS angle (\") | max \\|distance\\| (1e-7 AU) "
        "| RMS distance (1e-7 AU) | max component (1e-7 AU) | RMS component (1e-7 AU) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int year = FIRST_YEAR; year < LAST_YEAR; year += 100) {
        const std::string label = std::to_string(year) + "-" + std::to_string(year + 100);
        print_row(label.c_str(), figures(samples, january_first(year), january_first(year + 100)));
    }
    print_row("**1600-2400**", all);
    std::printf("\n");

    std::printf("## Equinox of the output\n\n");
    std::printf(
        "The reference was also referred to the mean equator and equinox of other\n"
        "epochs with the IAU 1976 precession (`eraPmat76` from J2000.0), and the epoch\n"
        "minimising the RMS angle over %d-%d was searched for:\n\n",
        FIRST_YEAR, LAST_YEAR);
    std::printf("- best-fitting equinox: J%.4f (JD %.3f, B%.4f);\n", epoch, djm0 + djm,
                eraEpb(djm0, djm));
    std::printf("- the same search over 1800-2200 alone: J%.4f;\n", epoch_middle);
    std::printf("- RMS / max angle over %d-%d against J2000.0: %.3f\" / %.3f\";\n",
                FIRST_YEAR, LAST_YEAR, at_j2000.rms, at_j2000.max);
    std::printf("- the same against the best-fitting equinox: %.3f\" / %.3f\".\n\n", at_best.rms,
                at_best.max);
    std::printf(
        "B1950.0 carried forward by half a tropical century is B2000.0, JD 2451544.533\n"
        "(J1999.9987).\n\n");

    std::printf("## Plot\n\n");
    std::printf(
        "![Angular error against the year](accuracy.png)\n\n"
        "`accuracy.png`: the angular error of every instant above against the year.\n\n");

    std::printf("## Terrestrial Time, not UT\n\n");
    std::printf(
        "The theory's time argument is a uniform time, Terrestrial Time today\n"
        "(Ephemeris Time when the theory was made). A Julian Day given in Universal\n"
        "Time is late or early by Delta T = TT - UT, and the Sun moves about 0.041\"\n"
        "along its path in one second, about 1\" every 24 s. Approximate published\n"
        "values of Delta T, and the error that taking UT for TT adds:\n\n"
        "| year | Delta T (approx.) | added error |\n"
        "|---|---|---|\n"
        "| 1600 | +120 s | 5\" |\n"
        "| 1700 | +9 s | 0.4\" |\n"
        "| 1800 | +14 s | 0.6\" |\n"
        "| 1900 | -3 s | 0.1\" |\n"
        "| 2000 | +64 s | 2.6\" |\n"
        "| 2020 | +69 s | 2.8\" |\n"
        "| 2100 | about +200 s (extrapolated) | about 8\" |\n\n"
        "Beyond the present, Delta T is a forecast, uncertain by minutes within a\n"
        "few centuries. To tabulate for a UT instant, add Delta T / 86400 to the\n"
        "Julian Day first.\n");
    return 0;
}

// Bounds of the check, each figure over 1800-2200.
struct Bounds {
    double max_arcsec;
    double rms_arcsec;
    double max_distance;   // AU
    double rms_distance;   // AU
};

int check(const Bounds& b) {
    const std::vector<Sample> samples = compare(1800, 2200);
    const Figures f = figures(samples, january_first(1800), january_first(2200));
    std::printf("1800-2200, %zu instants every %.1f day:\n", f.count, STEP_DAYS);
    struct Line {
        const char* name;
        double value;
        double bound;
    };
    const Line lines[] = {
        {"max angle (arcsec)", f.max_separation, b.max_arcsec},
        {"RMS angle (arcsec)", f.rms_separation, b.rms_arcsec},
        {"max |distance| (AU)", f.max_distance, b.max_distance},
        {"RMS distance (AU)", f.rms_distance, b.rms_distance},
    };
    bool ok = f.count > 0;
    for (const Line& line : lines) {
        const bool within = line.value <= line.bound;  // false for NaN
        std::printf("  %-20s %.4e  bound %.4e  %s\n", line.name, line.value, line.bound,
                    within ? "ok" : "FAIL");
        ok = ok && within;
    }
    if (f.count == 0) {
        std::printf("FAIL: no instant compared\n");
    }
    return ok ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: suncoord_validate report [SERIES_FILE]\n"
                 "       suncoord_validate check MAX_ARCSEC RMS_ARCSEC MAX_AU RMS_AU\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "report" && argc <= 3) {
        return report(argc == 3 ? argv[2] : nullptr);
    }
    if (argc == 6 && std::string(argv[1]) == "check") {
        double values[4];
        for (int k = 0; k < 4; ++k) {
            char* rest = nullptr;
            values[k] = std::strtod(argv[k + 2], &rest);
            if (rest == argv[k + 2] || *rest != '\0') {
                return usage();
            }
        }
        return check({values[0], values[1], values[2], values[3]});
    }
    return usage();
}
