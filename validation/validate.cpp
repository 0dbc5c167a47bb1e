// SPDX-License-Identifier: MIT
// Accuracy of sun_rectangular_coordinates against ERFA's Earth ephemeris.
//
//   suncoord_validate report [SERIES_FILE]
//       Markdown report on standard output: per-century figures over
//       1600-2400, headline figures and the best-fitting equinox. With
//       SERIES_FILE, also writes one line "year arcsec" per sample.
//   suncoord_validate check MAX_ARCSEC RMS_ARCSEC MAX_AU RMS_AU
//       Exit status 1 when, over 1800-2200, the largest or RMS angular error
//       (arcsec) or the largest or RMS distance error (AU) exceeds its bound.
//   suncoord_validate check-frames DATE_MAX DATE_RMS B1950_MAX B1950_RMS
//                                  VELOCITY_MAX VELOCITY_RMS
//                                  DATE_VELOCITY_MAX DATE_VELOCITY_RMS
//       The same over 1800-2200 for the frame of date (against the IAU 2006
//       precession, which fits it better, arcsec), the B1950.0 frame
//       (arcsec), the velocity in the classic and B1950.0 frames and that in
//       the frame of date (AU/day).
//   suncoord_validate check-ecliptic MAX_ARCSEC RMS_ARCSEC VELOCITY_MAX VELOCITY_RMS
//       The same over 1800-2200 for the mean ecliptic and equinox of J2000.0: the angle
//       (arcsec) and the velocity error (AU/day).
//   suncoord_validate check-frame FRAME MAX_ARCSEC RMS_ARCSEC VELOCITY_MAX VELOCITY_RMS
//       The same over 1800-2200, every 4 days, for the frame named FRAME (as --frame
//       names it) against its reference of FRAME_REFERENCES.
//   suncoord_validate check-references
//       Exit status 1 unless every frame of the library has its reference in
//       FRAME_REFERENCES and every reference names a frame, by name.
//   suncoord_validate check-obliquity
//       Exit status 1 unless the turn of that frame (frames/ecliptic.hpp) is ERFA's: the
//       obliquity eraObl80 at J2000.0 and the cosine and sine in eraRx's matrix.
//
// The Julian Day is taken as TT (and TDB = TT for ERFA). The reference is
// the geometric geocentric Sun, minus the Earth's heliocentric position of
// eraEpv00 (ICRS axes), turned to the mean equator and equinox of J2000.0
// by the frame bias of eraBp00. The other frames: that vector turned to the
// mean equator and equinox of date by eraPmat06 (GCRS to date, IAU 2006,
// frame bias included) or by eraBp00 then eraPmat76 (IAU 1976), and to
// B1950.0 (JD 2433282.4235) by eraBp00 then eraPmat76; to the mean ecliptic and equinox of
// J2000.0, the mean J2000.0 vector turned about x by the IAU 1976 obliquity at J2000.0
// (eraObl80, eraRx); to the mean ecliptic and equinox of date, the ICRS vector turned by
// eraEcm06 (IAU 2006, frame bias included).

#include <erfa.h>
#include <erfaextra.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "suncoord/internal.hpp"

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

// The instants every step days from January 1.0 of first_year up to, not
// including, January 1.0 of last_year (Julian Days, TT).
std::vector<double> sampling_dates(int first_year, int last_year, double step) {
    const double start = january_first(first_year);
    const double end = january_first(last_year);
    std::vector<double> dates;
    dates.reserve(static_cast<std::size_t>((end - start) / step) + 1);
    for (long i = 0;; ++i) {
        const double jd = start + static_cast<double>(i) * step;
        if (jd >= end) {
            break;
        }
        dates.push_back(jd);
    }
    return dates;
}

// ERFA's geometric geocentric Sun at jd: minus the Earth's heliocentric
// position (AU) and velocity (AU/day) of eraEpv00, ICRS axes. Its status 1
// outside 1900-2100 (less accurate) is accepted.
void erfa_sun_icrs(double jd, double position[3], double velocity[3]) {
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(MJD_ZERO, jd - MJD_ZERO, pvh, pvb);
    for (int k = 0; k < 3; ++k) {
        position[k] = -pvh[0][k];
        velocity[k] = -pvh[1][k];
    }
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

    const std::vector<double> dates = sampling_dates(first_year, last_year, STEP_DAYS);
    std::vector<Sample> samples;
    samples.reserve(dates.size());
    for (const double jd : dates) {
        Sample s{};
        s.jd = jd;
        double sun_icrs[3];
        double sun_velocity_icrs[3];
        erfa_sun_icrs(jd, sun_icrs, sun_velocity_icrs);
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

// ---------------------------------------------------------------------------
// The named frames and the velocities.

constexpr double FRAME_STEP_DAYS = 1.0;     // sampling step of the frames (days)
constexpr double JD_B1950 = 2433282.4235;  // B1950.0 (JD, TT)
constexpr double NANO_AU = 1e-9;            // unit of the velocity errors (AU/day)

// M = precession matrix of `which` at jd (1976: from mean J2000.0; 2006:
// from GCRS, with the frame bias).
void precession_matrix(int which, double jd, double m[3][3]) {
    if (which == 2006) {
        eraPmat06(MJD_ZERO, jd - MJD_ZERO, m);
    } else {
        eraPmat76(MJD_ZERO, jd - MJD_ZERO, m);
    }
}

// dM/dt (per day) by the symmetric four-point difference with a step of one
// day; the elements are slow polynomials of time, so this is exact to
// rounding.
void precession_rate(int which, double jd, double rate[3][3]) {
    double a1[3][3], b1[3][3], a2[3][3], b2[3][3];
    precession_matrix(which, jd + 1.0, a1);
    precession_matrix(which, jd - 1.0, b1);
    precession_matrix(which, jd + 2.0, a2);
    precession_matrix(which, jd - 2.0, b2);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rate[r][c] = (8.0 * (a1[r][c] - b1[r][c]) - (a2[r][c] - b2[r][c])) / 12.0;
        }
    }
}

// y = M x + R v: the derivative of M(t) x(t), or with R = 0 the product.
void turn(double m[3][3], const double x[3], double out[3]) {
    double in[3] = {x[0], x[1], x[2]};
    eraRxp(m, in, out);
}

void copy(const suncoord::Vector3& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

double difference_norm(const double a[3], const double b[3]) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// One instant, every frame.
struct FrameSample {
    double jd;                 // Julian Day (TT)
    double date_table[3];      // sun_coordinates_of_date (AU)
    double date_ref76[3];      // ERFA Sun, mean of date, IAU 1976 (AU)
    double date_ref06[3];      // ERFA Sun, mean of date, IAU 2006 (AU)
    double b1950_table[3];     // sun_coordinates_b1950 (AU)
    double b1950_ref[3];       // ERFA Sun, mean B1950.0 by IAU 1976 (AU)
    double ecliptic_table[3];  // sun_coordinates_ecliptic_j2000 (AU)
    double ecliptic_ref[3];    // ERFA Sun, mean ecliptic and equinox of J2000.0 (AU)
    double sep_date76;         // arcsec
    double sep_date06;         // arcsec
    double sep_b1950;          // arcsec
    double sep_ecliptic;       // arcsec
    double dv_classic;         // |velocity error| (AU/day), classic frame
    double dv_b1950;           // the same, B1950.0
    double dv_date76;          // the same, frame of date against IAU 1976
    double dv_date06;          // the same, against IAU 2006
    double dv_ecliptic;        // the same, mean ecliptic and equinox of J2000.0
};

// m = the turn from the mean equator to the mean ecliptic of J2000.0: about x by the IAU
// 1976 obliquity at J2000.0.
void ecliptic_matrix(double m[3][3]) {
    eraIr(m);
    eraRx(eraObl80(ERFA_DJ00, 0.0), m);
}

std::vector<FrameSample> compare_frames(int first_year, int last_year) {
    double rb[3][3];
    double rp[3][3];
    double rbp[3][3];
    eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
    double to_b1950[3][3];
    precession_matrix(1976, JD_B1950, to_b1950);
    double to_ecliptic[3][3];
    ecliptic_matrix(to_ecliptic);

    const std::vector<double> dates = sampling_dates(first_year, last_year, FRAME_STEP_DAYS);
    std::vector<FrameSample> samples;
    samples.reserve(dates.size());
    for (const double jd : dates) {
        FrameSample s{};
        s.jd = jd;
        double sun_icrs[3];
        double sun_velocity_icrs[3];
        erfa_sun_icrs(jd, sun_icrs, sun_velocity_icrs);
        double sun_j2000[3];
        double sun_velocity_j2000[3];
        turn(rb, sun_icrs, sun_j2000);
        turn(rb, sun_velocity_icrs, sun_velocity_j2000);

        // Positions.
        double p76[3][3];
        double p06[3][3];
        precession_matrix(1976, jd, p76);
        precession_matrix(2006, jd, p06);
        turn(p76, sun_j2000, s.date_ref76);
        turn(p06, sun_icrs, s.date_ref06);
        turn(to_b1950, sun_j2000, s.b1950_ref);
        copy(suncoord::detail::sun_coordinates_of_date(jd), s.date_table);
        copy(suncoord::detail::sun_coordinates_b1950(jd), s.b1950_table);
        s.sep_date76 = eraSepp(s.date_table, s.date_ref76) * ARCSEC_PER_RADIAN;
        s.sep_date06 = eraSepp(s.date_table, s.date_ref06) * ARCSEC_PER_RADIAN;
        s.sep_b1950 = eraSepp(s.b1950_table, s.b1950_ref) * ARCSEC_PER_RADIAN;
        turn(to_ecliptic, sun_j2000, s.ecliptic_ref);
        copy(suncoord::detail::sun_coordinates_ecliptic_j2000(jd), s.ecliptic_table);
        s.sep_ecliptic = eraSepp(s.ecliptic_table, s.ecliptic_ref) * ARCSEC_PER_RADIAN;

        // Velocities: fixed frames turn the velocity; the frame of date adds
        // the turning of its axes, (dP/dt) x.
        double v[3];
        double ref[3];
        copy(suncoord::detail::sun_rectangular_velocity(jd), v);
        s.dv_classic = difference_norm(v, sun_velocity_j2000);
        copy(suncoord::detail::sun_velocity_b1950(jd), v);
        turn(to_b1950, sun_velocity_j2000, ref);
        s.dv_b1950 = difference_norm(v, ref);
        copy(suncoord::detail::sun_velocity_ecliptic_j2000(jd), v);
        turn(to_ecliptic, sun_velocity_j2000, ref);
        s.dv_ecliptic = difference_norm(v, ref);
        copy(suncoord::detail::sun_velocity_of_date(jd), v);
        double rate[3][3];
        double a[3];
        double b[3];
        precession_rate(1976, jd, rate);
        turn(p76, sun_velocity_j2000, a);
        turn(rate, sun_j2000, b);
        ref[0] = a[0] + b[0];
        ref[1] = a[1] + b[1];
        ref[2] = a[2] + b[2];
        s.dv_date76 = difference_norm(v, ref);
        precession_rate(2006, jd, rate);
        turn(p06, sun_velocity_icrs, a);
        turn(rate, sun_icrs, b);
        ref[0] = a[0] + b[0];
        ref[1] = a[1] + b[1];
        ref[2] = a[2] + b[2];
        s.dv_date06 = difference_norm(v, ref);
        samples.push_back(s);
    }
    return samples;
}

// Largest and RMS of one quantity of the samples with from <= jd < to.
struct MaxRms {
    double max = 0.0;
    double rms = 0.0;
    std::size_t count = 0;
};

template <typename Get>
MaxRms max_rms(const std::vector<FrameSample>& samples, double from, double to, Get get) {
    MaxRms m;
    double sum = 0.0;
    for (const FrameSample& s : samples) {
        if (s.jd < from || s.jd >= to) {
            continue;
        }
        const double v = get(s);
        keep_largest(m.max, v);
        sum += v * v;
        ++m.count;
    }
    if (m.count > 0) {
        m.rms = std::sqrt(sum / static_cast<double>(m.count));
    }
    return m;
}

// A rotation fitted by least squares to table = reference + w(t) x reference,
// w(t) = w0 + w1 T, T in Julian centuries from J2000.0 (radians, radians per
// century); the residual angle once it is taken off.
struct RotationFit {
    double w0[3];
    double w1[3];
    double rms_after;   // arcsec
    double max_after;   // arcsec
};

// Solves the n x n system a x = b (n <= 6) by Gaussian elimination with
// partial pivoting; b becomes x.
void solve(int n, double a[6][6], double b[6]) {
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
                pivot = r;
            }
        }
        for (int k = 0; k < n; ++k) {
            std::swap(a[c][k], a[pivot][k]);
        }
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < n; ++k) {
                a[r][k] -= f * a[c][k];
            }
            b[r] -= f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        for (int k = c + 1; k < n; ++k) {
            b[c] -= a[c][k] * b[k];
        }
        b[c] /= a[c][c];
    }
}

// with_rate: fit w1 too, else w1 = 0.
template <typename Table, typename Reference>
RotationFit fit_rotation(const std::vector<FrameSample>& samples, double from, double to,
                         bool with_rate, Table table, Reference reference) {
    const int n = with_rate ? 6 : 3;
    double a[6][6] = {};
    double b[6] = {};
    for (const FrameSample& s : samples) {
        if (s.jd < from || s.jd >= to) {
            continue;
        }
        const double* t = table(s);
        const double* r = reference(s);
        const double T = (s.jd - ERFA_DJ00) / 36525.0;
        const double d[3] = {t[0] - r[0], t[1] - r[1], t[2] - r[2]};
        const double rr = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
        const double rxd[3] = {r[1] * d[2] - r[2] * d[1], r[2] * d[0] - r[0] * d[2],
                               r[0] * d[1] - r[1] * d[0]};
        const double weight[2] = {1.0, T};
        for (int p = 0; p < n / 3; ++p) {
            for (int q = 0; q < n / 3; ++q) {
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        const double m = (i == j ? rr : 0.0) - r[i] * r[j];
                        a[3 * p + i][3 * q + j] += weight[p] * weight[q] * m;
                    }
                }
            }
            for (int i = 0; i < 3; ++i) {
                b[3 * p + i] += weight[p] * rxd[i];
            }
        }
    }
    solve(n, a, b);
    RotationFit fit{};
    for (int i = 0; i < 3; ++i) {
        fit.w0[i] = b[i];
        fit.w1[i] = with_rate ? b[3 + i] : 0.0;
    }
    double sum = 0.0;
    std::size_t count = 0;
    for (const FrameSample& s : samples) {
        if (s.jd < from || s.jd >= to) {
            continue;
        }
        const double* t = table(s);
        const double* r = reference(s);
        const double T = (s.jd - ERFA_DJ00) / 36525.0;
        const double w[3] = {fit.w0[0] + fit.w1[0] * T, fit.w0[1] + fit.w1[1] * T,
                             fit.w0[2] + fit.w1[2] * T};
        double turned[3] = {r[0] + (w[1] * r[2] - w[2] * r[1]), r[1] + (w[2] * r[0] - w[0] * r[2]),
                            r[2] + (w[0] * r[1] - w[1] * r[0])};
        double tt[3] = {t[0], t[1], t[2]};
        const double angle = eraSepp(tt, turned) * ARCSEC_PER_RADIAN;
        keep_largest(fit.max_after, angle);
        sum += angle * angle;
        ++count;
    }
    fit.rms_after = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
    return fit;
}

const double* date_table(const FrameSample& s) { return s.date_table; }
const double* date_ref76(const FrameSample& s) { return s.date_ref76; }
const double* date_ref06(const FrameSample& s) { return s.date_ref06; }
const double* b1950_table(const FrameSample& s) { return s.b1950_table; }
const double* b1950_ref(const FrameSample& s) { return s.b1950_ref; }

// The turn (arcsec) that carries the reference's axes onto the theory's: -w.
void print_turn(const char* label, const double w[3], double scale) {
    std::printf("%s x %+.3f\", y %+.3f\", z %+.3f\"", label, -w[0] * scale, -w[1] * scale,
                -w[2] * scale);
}

void report_frames() {
    const std::vector<FrameSample> samples = compare_frames(FIRST_YEAR, LAST_YEAR);
    struct Span {
        const char* label;
        int from;
        int to;
    };
    const Span spans[] = {{"1900-2100", 1900, 2100}, {"1800-2200", 1800, 2200},
                          {"1600-2400", 1600, 2400}};

    std::printf("## Frames\n\n");
    std::printf(
        "The same reference in the other frames of the library, every %.1f day\n"
        "over the same span (%zu instants):\n\n"
        "- frame of date (`sun_coordinates_of_date`): the ERFA vector turned to the\n"
        "  mean equator and equinox of date, either from GCRS by `eraPmat06` (IAU 2006\n"
        "  precession, frame bias included) or from mean J2000.0 by `eraPmat76` (IAU\n"
        "  1976 precession) after the frame bias of `eraBp00`;\n"
        "- B1950.0 (`sun_coordinates_b1950`): the mean J2000.0 vector precessed to\n"
        "  B1950.0 (JD 2433282.4235) by `eraPmat76`;\n"
        "- ecliptic J2000.0 (`sun_coordinates_ecliptic_j2000`, `--frame=ecliptic-j2000`):\n"
        "  the mean J2000.0 vector turned about x by the IAU 1976 obliquity at J2000.0,\n"
        "  `eraObl80` (84381.448\"), with `eraRx`, as the library turns the classic frame.\n\n"
        "The distance errors are those of the headline: the frames differ by\n"
        "rotations only.\n\n",
        FRAME_STEP_DAYS, samples.size());
    std::printf("| frame | reference | span | max angle (\") | RMS angle (\") |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Span& sp : spans) {
        const double from = january_first(sp.from);
        const double to = january_first(sp.to);
        const MaxRms m76 = max_rms(samples, from, to, [](const FrameSample& s) { return s.sep_date76; });
        const MaxRms m06 = max_rms(samples, from, to, [](const FrameSample& s) { return s.sep_date06; });
        const MaxRms mb = max_rms(samples, from, to, [](const FrameSample& s) { return s.sep_b1950; });
        const MaxRms me =
            max_rms(samples, from, to, [](const FrameSample& s) { return s.sep_ecliptic; });
        std::printf("| of date | IAU 1976 (`eraPmat76`) | %s | %.3f | %.3f |\n", sp.label, m76.max, m76.rms);
        std::printf("| of date | IAU 2006 (`eraPmat06`) | %s | %.3f | %.3f |\n", sp.label, m06.max, m06.rms);
        std::printf("| B1950.0 | J2000.0 by `eraPmat76` | %s | %.3f | %.3f |\n", sp.label, mb.max, mb.rms);
        std::printf("| ecliptic J2000.0 | J2000.0 turned by `eraObl80` | %s | %.3f | %.3f |\n",
                    sp.label, me.max, me.rms);
    }
    std::printf("\n");

    const double all_from = january_first(FIRST_YEAR);
    const double all_to = january_first(LAST_YEAR);
    const double rad = ARCSEC_PER_RADIAN;
    struct Fitted {
        const char* label;
        RotationFit constant;
        RotationFit drifting;
    };
    const Fitted fits[] = {
        {"of date, IAU 1976",
         fit_rotation(samples, all_from, all_to, false, date_table, date_ref76),
         fit_rotation(samples, all_from, all_to, true, date_table, date_ref76)},
        {"of date, IAU 2006",
         fit_rotation(samples, all_from, all_to, false, date_table, date_ref06),
         fit_rotation(samples, all_from, all_to, true, date_table, date_ref06)},
        {"B1950.0, IAU 1976",
         fit_rotation(samples, all_from, all_to, false, b1950_table, b1950_ref),
         fit_rotation(samples, all_from, all_to, true, b1950_table, b1950_ref)},
    };
    std::printf("### Fitted rotations\n\n");
    std::printf(
        "A rotation fitted by least squares over %d-%d, the turn that carries the\n"
        "reference's axes onto the theory's (about x, y, z; a turn about z moves the\n"
        "equinox along the equator, about x and y the pole), first constant, then\n"
        "constant at J2000.0 plus a rate per Julian century; and the RMS / max\n"
        "angle left once it is taken off:\n\n",
        FIRST_YEAR, LAST_YEAR);
    std::printf("| frame | constant turn | left | turn at J2000.0 and per century | left |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Fitted& f : fits) {
        std::printf("| %s | ", f.label);
        print_turn("", f.constant.w0, rad);
        std::printf(" | %.3f\" / %.3f\" | ", f.constant.rms_after, f.constant.max_after);
        print_turn("", f.drifting.w0, rad);
        std::printf(";");
        print_turn(" per century", f.drifting.w1, rad);
        std::printf(" | %.3f\" / %.3f\" |\n", f.drifting.rms_after, f.drifting.max_after);
    }
    std::printf("\n");

    // The drifting fit of the frame of date, IAU 1976, at B1950.0.
    const RotationFit& of_date = fits[0].drifting;
    const double T_b1950 = (JD_B1950 - ERFA_DJ00) / 36525.0;
    double at_b1950[3];
    for (int i = 0; i < 3; ++i) {
        at_b1950[i] = of_date.w0[i] + of_date.w1[i] * T_b1950;
    }
    const double rate = std::sqrt(of_date.w1[0] * of_date.w1[0] + of_date.w1[1] * of_date.w1[1] +
                                  of_date.w1[2] * of_date.w1[2]) *
                        rad;
    const double rate06 = std::sqrt(fits[1].drifting.w1[0] * fits[1].drifting.w1[0] +
                                    fits[1].drifting.w1[1] * fits[1].drifting.w1[1] +
                                    fits[1].drifting.w1[2] * fits[1].drifting.w1[2]) *
                          rad;
    std::printf(
        "The frame of date turns away from both precessions at a steady rate,\n"
        "%.2f\"/cy from IAU 1976 and %.2f\"/cy from IAU 2006, about an axis within ten\n"
        "degrees of the ecliptic pole: the theory's mean equinox of date moves\n"
        "along the ecliptic with Newcomb's precession, whose constant is about 1.1\"/cy\n"
        "below the IAU 1976 one (Fricke's correction, adopted with the IAU 1976\n"
        "system); the IAU 2006 precession is 0.30\"/cy slower than IAU 1976, hence\n"
        "closer to Newcomb's. So `eraPmat06` fits the frame of date better, and the\n"
        "check bounds that comparison; with the rate taken off, both leave about\n"
        "0.3\" RMS, the theory's own error.\n\n",
        rate, rate06);
    std::printf(
        "The B1950.0 frame fits ERFA's B1950.0 with a constant turn and hardly any\n"
        "rate: the theory carries its vector of date back with a matrix built on\n"
        "the same Newcomb precession, so the drift cancels and what is left is the\n"
        "offset of the theory's equinox at the epoch itself. The fit of the frame of\n"
        "date against IAU 1976, evaluated at B1950.0, gives\n");
    print_turn("", at_b1950, rad);
    std::printf(
        ",\nwithin 0.04\" of the constant turn of the B1950.0 row: the 50 years of the slower\n"
        "precession between B1950.0 and J2000.0 and the theory's equinox offset at\n"
        "J2000.0. The classic frame's fixed rotation takes that offset out: its\n"
        "best-fitting equinox is J2000.0 within 0.003 year (above).\n\n");

    std::printf("## Velocity\n\n");
    std::printf(
        "`sun_velocity` in each frame against the velocity of `eraEpv00` (minus the\n"
        "Earth's heliocentric velocity) in the same frame: turned by the frame bias\n"
        "for the classic frame (as the headline positions), then by `eraPmat76` to\n"
        "B1950.0, or about x by `eraObl80` to the ecliptic of J2000.0, for those\n"
        "frames; for the frame of date, the derivative of the turned position,\n"
        "P v + (dP/dt) x with P from `eraPmat76` or `eraPmat06`. Errors are the\n"
        "length of the difference vector, in units of 1e-9 AU/day (1.7 mm/s); the\n"
        "Sun's speed is about 17 200 of them. The velocity is the time derivative of\n"
        "the theory's own series and rotations (each term A cos(a + b T) gives\n"
        "-A b sin(a + b T), the radius 10^log R gives ln 10 R d(log R)/dT, the\n"
        "precession and obliquity their own rates), not a difference of positions;\n"
        "it differs from the four-point difference of the positions at +-1/8 and\n"
        "+-1/4 day by at most 2.9e-12 AU/day over 1800-2200, that difference's\n"
        "truncation and the rounding of the positions divided by its step.\n\n");
    std::printf("| frame | span | max error (1e-9 AU/day) | RMS error (1e-9 AU/day) |\n");
    std::printf("|---|---|---|---|\n");
    for (const Span& sp : spans) {
        if (sp.from == 1600) {
            continue;
        }
        const double from = january_first(sp.from);
        const double to = january_first(sp.to);
        struct Row {
            const char* label;
            MaxRms m;
        };
        const Row rows[] = {
            {"classic", max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_classic; })},
            {"B1950.0", max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_b1950; })},
            {"ecliptic J2000.0",
             max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_ecliptic; })},
            {"of date (IAU 1976)",
             max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_date76; })},
            {"of date (IAU 2006)",
             max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_date06; })},
        };
        for (const Row& r : rows) {
            std::printf("| %s | %s | %.2f | %.2f |\n", r.label, sp.label, r.m.max / NANO_AU,
                        r.m.rms / NANO_AU);
        }
    }
    std::printf("\n");
}

// ---------------------------------------------------------------------------
// Each frame of the library against its reference, by the frame's name.

// ERFA's geometric Sun at one instant, on ICRS axes and on the mean equator and equinox of
// J2000.0 (frame bias of eraBp00): position (AU) and velocity (AU/day).
struct ErfaSun {
    double jd;  // TT
    double icrs[3];
    double icrs_velocity[3];
    double j2000[3];
    double j2000_velocity[3];
};

ErfaSun erfa_sun(double jd) {
    double rb[3][3];
    double rp[3][3];
    double rbp[3][3];
    eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
    ErfaSun sun{};
    sun.jd = jd;
    erfa_sun_icrs(jd, sun.icrs, sun.icrs_velocity);
    turn(rb, sun.icrs, sun.j2000);
    turn(rb, sun.icrs_velocity, sun.j2000_velocity);
    return sun;
}

// position = M x and velocity = M v for a fixed matrix M.
void fixed_turn(double m[3][3], const double x[3], const double v[3], double position[3],
                double velocity[3]) {
    turn(m, x, position);
    turn(m, v, velocity);
}

// position = M(t) x and velocity = M v + (dM/dt) x for a matrix of the date, its rate by the
// four-point difference of precession_rate.
void moving_turn(void (*matrix)(double jd, double m[3][3]), double jd, const double x[3],
                 const double v[3], double position[3], double velocity[3]) {
    double m[3][3];
    matrix(jd, m);
    double a1[3][3], b1[3][3], a2[3][3], b2[3][3];
    matrix(jd + 1.0, a1);
    matrix(jd - 1.0, b1);
    matrix(jd + 2.0, a2);
    matrix(jd - 2.0, b2);
    double rate[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rate[r][c] = (8.0 * (a1[r][c] - b1[r][c]) - (a2[r][c] - b2[r][c])) / 12.0;
        }
    }
    turn(m, x, position);
    double a[3];
    double b[3];
    turn(m, v, a);
    turn(rate, x, b);
    for (int k = 0; k < 3; ++k) {
        velocity[k] = a[k] + b[k];
    }
}

void pmat06(double jd, double m[3][3]) { precession_matrix(2006, jd, m); }

void j2000_reference(const ErfaSun& sun, double position[3], double velocity[3]) {
    for (int k = 0; k < 3; ++k) {
        position[k] = sun.j2000[k];
        velocity[k] = sun.j2000_velocity[k];
    }
}

void ecliptic_j2000_reference(const ErfaSun& sun, double position[3], double velocity[3]) {
    double m[3][3];
    ecliptic_matrix(m);
    fixed_turn(m, sun.j2000, sun.j2000_velocity, position, velocity);
}

void b1950_reference(const ErfaSun& sun, double position[3], double velocity[3]) {
    double m[3][3];
    precession_matrix(1976, JD_B1950, m);
    fixed_turn(m, sun.j2000, sun.j2000_velocity, position, velocity);
}

void date_reference(const ErfaSun& sun, double position[3], double velocity[3]) {
    moving_turn(pmat06, sun.jd, sun.icrs, sun.icrs_velocity, position, velocity);
}

// GCRS to the mean ecliptic and equinox of date, IAU 2006 (frame bias included).
void ecm06(double jd, double m[3][3]) { eraEcm06(MJD_ZERO, jd - MJD_ZERO, m); }

void ecliptic_date_reference(const ErfaSun& sun, double position[3], double velocity[3]) {
    moving_turn(ecm06, sun.jd, sun.icrs, sun.icrs_velocity, position, velocity);
}

// The reference of each frame, by the name of its row of the frame table: ERFA's Sun
// referred to the frame's axes, position (AU) and velocity (AU/day).
struct FrameReference {
    const char* frame;      // the frame's name (FRAME_TABLE)
    const char* reference;  // what the frame is compared with, as the report words it
    void (*sun)(const ErfaSun& sun, double position[3], double velocity[3]);
};

constexpr FrameReference FRAME_REFERENCES[] = {
    {"classic", "mean J2000.0 (`eraBp00`)", j2000_reference},
    {"j2000", "mean J2000.0 (`eraBp00`)", j2000_reference},
    {"ecliptic-j2000", "mean J2000.0 turned by `eraObl80`", ecliptic_j2000_reference},
    {"b1950", "mean J2000.0 precessed by `eraPmat76`", b1950_reference},
    {"date", "mean of date by `eraPmat06`", date_reference},
    {"ecliptic-date", "mean ecliptic of date by `eraEcm06`", ecliptic_date_reference},
};

// The reference of a frame of the library, or nullptr (with a message naming the frame)
// when FRAME_REFERENCES has none.
const FrameReference* reference_of(const suncoord::detail::FrameRow& row) {
    for (const FrameReference& reference : FRAME_REFERENCES) {
        if (std::string(reference.frame) == row.name) {
            return &reference;
        }
    }
    std::fprintf(stderr,
                 "suncoord_validate: validation/validate.cpp: FRAME_REFERENCES lacks the "
                 "frame '%s'\n",
                 row.name);
    return nullptr;
}

// Every frame has its reference, and every reference names a frame.
bool references_match_the_frames() {
    bool ok = true;
    for (const suncoord::detail::FrameRow& row : suncoord::detail::FRAME_TABLE) {
        ok = reference_of(row) != nullptr && ok;
    }
    for (const FrameReference& reference : FRAME_REFERENCES) {
        suncoord::Frame frame = suncoord::Frame::classic;
        if (!suncoord::frame_from_name(reference.frame, &frame)) {
            std::fprintf(stderr,
                         "suncoord_validate: validation/validate.cpp: FRAME_REFERENCES names "
                         "'%s', which is no frame of the library\n",
                         reference.frame);
            ok = false;
        }
    }
    return ok;
}

// The figures of one frame over the span of known accuracy.
struct FrameErrors {
    MaxRms angle;     // arcsec
    MaxRms velocity;  // |velocity error| (AU/day)
};

// errors[k]: the figures of FRAME_TABLE[k] (only that of `only` when it is not nullptr),
// every step days.
void measure_frames(FrameErrors errors[suncoord::detail::FRAME_COUNT], const suncoord::detail::FrameRow* only,
                    double step) {
    const std::vector<double> dates = sampling_dates(1800, 2200, step);
    double angle_sums[suncoord::detail::FRAME_COUNT] = {};
    double velocity_sums[suncoord::detail::FRAME_COUNT] = {};
    const FrameReference* references[suncoord::detail::FRAME_COUNT] = {};
    for (std::size_t k = 0; k < suncoord::detail::FRAME_COUNT; ++k) {
        const suncoord::detail::FrameRow& row = suncoord::detail::FRAME_TABLE[k];
        references[k] = only == nullptr || &row == only ? reference_of(row) : nullptr;
    }
    for (const double jd : dates) {
        const ErfaSun sun = erfa_sun(jd);
        for (std::size_t k = 0; k < suncoord::detail::FRAME_COUNT; ++k) {
            const suncoord::detail::FrameRow& row = suncoord::detail::FRAME_TABLE[k];
            const FrameReference* reference = references[k];
            if (reference == nullptr) {
                continue;
            }
            double position[3];
            double velocity[3];
            reference->sun(sun, position, velocity);
            double table[3];
            double rate[3];
            copy(suncoord::sun_coordinates(jd, row.frame), table);
            copy(suncoord::sun_velocity(jd, row.frame), rate);
            const double angle = eraSepp(table, position) * ARCSEC_PER_RADIAN;
            const double dv = difference_norm(rate, velocity);
            keep_largest(errors[k].angle.max, angle);
            keep_largest(errors[k].velocity.max, dv);
            angle_sums[k] += angle * angle;
            velocity_sums[k] += dv * dv;
            ++errors[k].angle.count;
            ++errors[k].velocity.count;
        }
    }
    for (std::size_t k = 0; k < suncoord::detail::FRAME_COUNT; ++k) {
        const double n = static_cast<double>(errors[k].angle.count);
        if (n > 0) {
            errors[k].angle.rms = std::sqrt(angle_sums[k] / n);
            errors[k].velocity.rms = std::sqrt(velocity_sums[k] / n);
        }
    }
}

void report_each_frame() {
    FrameErrors errors[suncoord::detail::FRAME_COUNT] = {};
    measure_frames(errors, nullptr, FRAME_STEP_DAYS);
    std::printf("## Each frame\n\n");
    std::printf(
        "Every frame of the library (`--frame`), by its name, against its reference\n"
        "(`FRAME_REFERENCES` of validation/validate.cpp): ERFA's Sun above referred to the\n"
        "frame's axes; a frame of date with the rate of its axes in the velocity,\n"
        "M v + (dM/dt) x. Every %.1f day over %s, the span of known accuracy\n"
        "(%zu instants); these are the figures of `include/suncoord/accuracy.hpp`:\n\n",
        FRAME_STEP_DAYS, suncoord::ACCURACY_SPAN.name, errors[0].angle.count);
    std::printf(
        "| frame | reference | max angle (\") | RMS angle (\") | max velocity error "
        "(1e-9 AU/day) | RMS velocity error (1e-9 AU/day) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (std::size_t k = 0; k < suncoord::detail::FRAME_COUNT; ++k) {
        const FrameReference* reference = reference_of(suncoord::detail::FRAME_TABLE[k]);
        std::printf("| `%s` | %s | %.3f | %.3f | %.2f | %.2f |\n", suncoord::detail::FRAME_TABLE[k].name,
                    reference != nullptr ? reference->reference : "none", errors[k].angle.max,
                    errors[k].angle.rms, errors[k].velocity.max / NANO_AU,
                    errors[k].velocity.rms / NANO_AU);
    }
    std::printf("\n");
}

void print_row(const char* label, const Figures& f) {
    std::printf("| %s | %.3f | %.3f | %.2f | %.2f | %.2f | %.2f |\n", label, f.max_separation,
                f.rms_separation, f.max_distance / DISTANCE_UNIT, f.rms_distance / DISTANCE_UNIT,
                f.max_component / DISTANCE_UNIT, f.rms_component / DISTANCE_UNIT);
}

int report(const char* series_path) {
    if (!references_match_the_frames()) {
        return 1;
    }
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
    const Figures after = figures(samples, january_first(2200), january_first(2300));
    const Figures last = figures(samples, january_first(2300), january_first(2400));
    const Figures before = figures(samples, january_first(1600), january_first(1800));
    std::printf("## Span of known accuracy\n\n");
    std::printf(
        "The program states 1800-2200 (1800 January 1.0 to 2200 January 1.0, JD\n"
        "2378496.5 to 2524593.5) as the span where the theory's error is known: over\n"
        "it the largest angle is %.2f\" and the RMS %.2f\", the theory's own error of\n"
        "about 0.6\", and the accuracy tests bound these figures. After it the error\n"
        "grows (%.2f\" at most in 2200-2300, %.2f\" in 2300-2400). Before it the\n"
        "figures stay small (%.2f\" at most over 1600-1800), but they are measured\n"
        "against a reference fitted to 1900-2100 and no test bounds them, so the span\n"
        "is kept to the four centuries the tests check. A table that leaves it gets\n"
        "one warning on standard error (`--quiet` takes it away); the ECSV header\n"
        "gives the span.\n\n",
        middle.max_separation, middle.rms_separation, after.max_separation, last.max_separation,
        before.max_separation);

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

    report_frames();
    report_each_frame();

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
        "Julian Day first: `delta_t` and `julian_day_tt_from_ut`\n"
        "(calendar/delta_t.hpp) do so from published values, within 0.1 s from 1955\n"
        "to 2025.\n");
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

// Bounds of the frame and velocity check, each figure over 1800-2200.
struct FrameBounds {
    double date_max;       // arcsec, frame of date against IAU 2006
    double date_rms;       // arcsec
    double b1950_max;      // arcsec
    double b1950_rms;      // arcsec
    double velocity_max;   // AU/day, classic and B1950.0 frames
    double velocity_rms;   // AU/day
    double date_velocity_max;   // AU/day, frame of date
    double date_velocity_rms;   // AU/day
};

int check_frames(const FrameBounds& b) {
    const std::vector<FrameSample> samples = compare_frames(1800, 2200);
    const double from = january_first(1800);
    const double to = january_first(2200);
    using Get = double (*)(const FrameSample&);
    struct Line {
        const char* name;
        Get get;
        double max_bound;
        double rms_bound;
    };
    const Line lines[] = {
        {"of date, angle (arcsec)", [](const FrameSample& s) { return s.sep_date06; }, b.date_max,
         b.date_rms},
        {"B1950.0, angle (arcsec)", [](const FrameSample& s) { return s.sep_b1950; }, b.b1950_max,
         b.b1950_rms},
        {"classic, velocity (AU/day)", [](const FrameSample& s) { return s.dv_classic; },
         b.velocity_max, b.velocity_rms},
        {"B1950.0, velocity (AU/day)", [](const FrameSample& s) { return s.dv_b1950; },
         b.velocity_max, b.velocity_rms},
        {"of date, velocity (AU/day)", [](const FrameSample& s) { return s.dv_date06; },
         b.date_velocity_max, b.date_velocity_rms},
    };
    bool ok = !samples.empty();
    std::printf("1800-2200, %zu instants every %.1f day:\n", samples.size(), FRAME_STEP_DAYS);
    for (const Line& line : lines) {
        const MaxRms m = max_rms(samples, from, to, line.get);
        const bool max_ok = m.max <= line.max_bound;  // false for NaN
        const bool rms_ok = m.rms <= line.rms_bound;
        std::printf("  %-28s max %.4e  bound %.4e  %s\n", line.name, m.max, line.max_bound,
                    max_ok ? "ok" : "FAIL");
        std::printf("  %-28s RMS %.4e  bound %.4e  %s\n", line.name, m.rms, line.rms_bound,
                    rms_ok ? "ok" : "FAIL");
        ok = ok && max_ok && rms_ok && m.count > 0;
    }
    return ok ? 0 : 1;
}

// Bounds of the ecliptic check over 1800-2200.
struct EclipticBounds {
    double max_arcsec;
    double rms_arcsec;
    double velocity_max;  // AU/day
    double velocity_rms;  // AU/day
};

int check_ecliptic(const EclipticBounds& b) {
    const std::vector<FrameSample> samples = compare_frames(1800, 2200);
    const double from = january_first(1800);
    const double to = january_first(2200);
    const MaxRms angle =
        max_rms(samples, from, to, [](const FrameSample& s) { return s.sep_ecliptic; });
    const MaxRms velocity =
        max_rms(samples, from, to, [](const FrameSample& s) { return s.dv_ecliptic; });
    struct Line {
        const char* name;
        double value;
        double bound;
    };
    const Line lines[] = {
        {"max angle (arcsec)", angle.max, b.max_arcsec},
        {"RMS angle (arcsec)", angle.rms, b.rms_arcsec},
        {"max velocity (AU/day)", velocity.max, b.velocity_max},
        {"RMS velocity (AU/day)", velocity.rms, b.velocity_rms},
    };
    std::printf("ecliptic J2000.0, 1800-2200, %zu instants every %.1f day:\n", angle.count,
                FRAME_STEP_DAYS);
    bool ok = angle.count > 0;
    for (const Line& line : lines) {
        const bool within = line.value <= line.bound;  // false for NaN
        std::printf("  %-22s %.4e  bound %.4e  %s\n", line.name, line.value, line.bound,
                    within ? "ok" : "FAIL");
        ok = ok && within;
    }
    return ok ? 0 : 1;
}

// The step of one frame's check (days): every fourth instant of the report's, so that its
// largest errors are at most the report's.
constexpr double CHECK_STEP_DAYS = 4.0;

// Bounds of one frame's check over 1800-2200.
struct OneFrameBounds {
    double max_arcsec;
    double rms_arcsec;
    double velocity_max;  // AU/day
    double velocity_rms;  // AU/day
};

// The frame named `name` (FRAME_TABLE) against its reference within the bounds.
int check_frame(const char* name, const OneFrameBounds& b) {
    suncoord::Frame frame = suncoord::Frame::classic;
    if (!suncoord::frame_from_name(name, &frame)) {
        std::printf("FAIL: '%s' is no frame of the library\n", name);
        return 1;
    }
    const suncoord::detail::FrameRow& row = suncoord::detail::frame_row(frame);
    if (reference_of(row) == nullptr) {
        return 1;
    }
    FrameErrors errors[suncoord::detail::FRAME_COUNT] = {};
    measure_frames(errors, &row, CHECK_STEP_DAYS);
    const FrameErrors& e = errors[&row - suncoord::detail::FRAME_TABLE];
    struct Line {
        const char* name;
        double value;
        double bound;
    };
    const Line lines[] = {
        {"max angle (arcsec)", e.angle.max, b.max_arcsec},
        {"RMS angle (arcsec)", e.angle.rms, b.rms_arcsec},
        {"max velocity (AU/day)", e.velocity.max, b.velocity_max},
        {"RMS velocity (AU/day)", e.velocity.rms, b.velocity_rms},
    };
    std::printf("%s, 1800-2200, %zu instants every %.1f days:\n", row.name, e.angle.count,
                CHECK_STEP_DAYS);
    bool ok = e.angle.count > 0;
    for (const Line& line : lines) {
        const bool within = line.value <= line.bound;  // false for NaN
        std::printf("  %-22s %.4e  bound %.4e  %s\n", line.name, line.value, line.bound,
                    within ? "ok" : "FAIL");
        ok = ok && within;
    }
    return ok ? 0 : 1;
}

// The turn of the classic frame to the ecliptic against ERFA's: the same doubles, or the
// difference in units in the last place.
int check_obliquity() {
    double m[3][3];
    ecliptic_matrix(m);
    struct Line {
        const char* name;
        double library;
        double erfa;
    };
    const Line lines[] = {
        {"obliquity (eraObl80)", suncoord::detail::J2000_OBLIQUITY, eraObl80(ERFA_DJ00, 0.0)},
        {"cos (eraRx [1][1])", suncoord::detail::COS_J2000_OBLIQUITY, m[1][1]},
        {"cos (eraRx [2][2])", suncoord::detail::COS_J2000_OBLIQUITY, m[2][2]},
        {"sin (eraRx [1][2])", suncoord::detail::SIN_J2000_OBLIQUITY, m[1][2]},
        {"-sin (eraRx [2][1])", -suncoord::detail::SIN_J2000_OBLIQUITY, m[2][1]},
    };
    bool ok = true;
    for (const Line& line : lines) {
        // The distance in units in the last place of the library's value.
        const double ulp = std::nextafter(std::fabs(line.library), 1.0e300) -
                           std::fabs(line.library);
        const double ulps = (line.erfa - line.library) / ulp;
        const bool same = line.library == line.erfa;
        std::printf("  %-22s %.17g  ERFA %.17g  %s", line.name, line.library, line.erfa,
                    same ? "same\n" : "DIFFERENT");
        if (!same) {
            std::printf(" by %+.0f ulp\n", ulps);
        }
        ok = ok && same;
    }
    return ok ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: suncoord_validate report [SERIES_FILE]\n"
                 "       suncoord_validate check MAX_ARCSEC RMS_ARCSEC MAX_AU RMS_AU\n"
                 "       suncoord_validate check-frames DATE_MAX DATE_RMS B1950_MAX B1950_RMS "
                 "VELOCITY_MAX VELOCITY_RMS DATE_VELOCITY_MAX DATE_VELOCITY_RMS\n"
                 "       suncoord_validate check-ecliptic MAX_ARCSEC RMS_ARCSEC VELOCITY_MAX "
                 "VELOCITY_RMS\n"
                 "       suncoord_validate check-frame FRAME MAX_ARCSEC RMS_ARCSEC VELOCITY_MAX "
                 "VELOCITY_RMS\n"
                 "       suncoord_validate check-references\n"
                 "       suncoord_validate check-obliquity\n");
    return 2;
}

// The bounds given after a check's name: count numbers, or false.
bool read_bounds(int argc, char** argv, int count, double* values) {
    if (argc != count + 2) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        char* rest = nullptr;
        values[k] = std::strtod(argv[k + 2], &rest);
        if (rest == argv[k + 2] || *rest != '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "report" && argc <= 3) {
        return report(argc == 3 ? argv[2] : nullptr);
    }
    const std::string command = argc >= 2 ? argv[1] : "";
    double values[8];
    if (command == "check" && read_bounds(argc, argv, 4, values)) {
        return check({values[0], values[1], values[2], values[3]});
    }
    if (command == "check-frames" && read_bounds(argc, argv, 8, values)) {
        return check_frames({values[0], values[1], values[2], values[3], values[4], values[5],
                             values[6], values[7]});
    }
    if (command == "check-ecliptic" && read_bounds(argc, argv, 4, values)) {
        return check_ecliptic({values[0], values[1], values[2], values[3]});
    }
    if (command == "check-frame" && argc == 7) {
        char** bounds = argv + 1;  // the bounds after the frame's name
        if (read_bounds(argc - 1, bounds, 4, values)) {
            return check_frame(argv[2], {values[0], values[1], values[2], values[3]});
        }
    }
    if (argc == 2 && command == "check-references") {
        const bool ok = references_match_the_frames();
        std::printf("%s\n", ok ? "every frame has its reference" : "FAIL");
        return ok ? 0 : 1;
    }
    if (argc == 2 && command == "check-obliquity") {
        return check_obliquity();
    }
    return usage();
}
