// SPDX-License-Identifier: MIT
// Delta T against published values (every year of the table against an
// independent copy of the published table), the smoothness of the table,
// the joins between its pieces and the change of time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::same_double;

// Julian Day of year month day (UT).
double jd_of(int year, int month, double day) {
    return julian_day_from_date(
        CalendarDate{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), day});
}

// A published value of Delta T at January 1.0 of year and its standard
// error, seconds.
struct Published {
    int year;
    double seconds;
    double sigma;
    const char* source;
};

// Morrison & Stephenson (2004, Table 1) with the standard errors given by
// Espenak & Meeus; The Astronomical Almanac (K8-K9); IERS (USNO).
constexpr Published PUBLISHED[] = {
    {-1000, 25400.0, 636.0, "Morrison & Stephenson 2004"},
    {-500, 17190.0, 431.0, "Morrison & Stephenson 2004"},
    {0, 10580.0, 265.0, "Morrison & Stephenson 2004"},
    {500, 5710.0, 139.0, "Morrison & Stephenson 2004"},
    {1000, 1570.0, 54.0, "Morrison & Stephenson 2004"},
    {1200, 740.0, 31.0, "Morrison & Stephenson 2004"},
    {1500, 200.0, 20.0, "Morrison & Stephenson 2004"},
    {1600, 120.0, 20.0, "Morrison & Stephenson 2004"},
    {1700, 9.0, 5.0, "Morrison & Stephenson 2004"},
    {1800, 13.7, 1.0, "Astronomical Almanac"},
    {1900, -2.72, 0.1, "Astronomical Almanac"},
    {1955, 31.07, 0.1, "Astronomical Almanac"},
    {2000, 63.8285, 0.001, "IERS"},
    {2025, 69.1377, 0.001, "IERS"},
};

TEST(DeltaT, WithinThePublishedUncertainty) {
    for (const Published& p : PUBLISHED) {
        SCOPED_TRACE(p.source);
        SCOPED_TRACE(p.year);
        EXPECT_NEAR(p.seconds, delta_t(jd_of(p.year, 1, 1.0)), p.sigma);
    }
}

// Monthly IERS values (USNO), between two rows of the yearly table: the
// seasonal wobble of UT1 that a straight line between January values
// cannot follow stays under 0.1 s.
TEST(DeltaT, WithinATenthOfASecondOfMonthlyValues) {
    struct Monthly {
        int year;
        int month;
        double seconds;
    };
    constexpr Monthly MONTHLY[] = {
        {1985, 7, 54.6355}, {2000, 7, 63.9799}, {2010, 7, 66.2409},
        {2016, 4, 68.2665}, {2020, 7, 69.4241}, {2024, 7, 69.1879},
    };
    for (const Monthly& m : MONTHLY) {
        SCOPED_TRACE(m.year);
        EXPECT_NEAR(m.seconds, delta_t(jd_of(m.year, m.month, 1.0)), 0.1);
    }
}

// The published yearly values of tests/data/references/delta_t_published.txt: year ->
// seconds as written there.
struct PublishedYear {
    int year;
    double seconds;
};

std::vector<PublishedYear> published_years() {
    std::vector<PublishedYear> years;
    for (const auto& row : suncoord_test::read_rows("delta_t_published.txt")) {
        EXPECT_EQ(2u, row.size());
        if (row.size() == 2) {
            years.push_back({std::atoi(row[0].c_str()), suncoord_test::to_double(row[1])});
        }
    }
    return years;
}

TEST(DeltaT, EveryPublishedYearAtJanuaryFirst) {
    const std::vector<PublishedYear> years = published_years();
    ASSERT_EQ(406u, years.size());
    for (std::size_t i = 0; i < years.size(); ++i) {
        const PublishedYear& p = years[i];
        SCOPED_TRACE(p.year);
        EXPECT_EQ(1620 + static_cast<int>(i), p.year);
        const double seconds = delta_t(jd_of(p.year, 1, 1.0));
        EXPECT_TRUE(same_double(p.seconds, seconds));
    }
}

// The table's own rows are the published doubles: a value held as a float
// (43.37f is 43.369998931884766) or moved to another year is not.
TEST(DeltaT, TheTableHoldsThePublishedDoubles) {
    EXPECT_TRUE((std::is_same_v<double, decltype(DeltaTYear::seconds)>));
    const std::vector<PublishedYear> years = published_years();
    ASSERT_EQ(years.size(), DELTA_T_YEARS.size());
    for (std::size_t i = 0; i < years.size(); ++i) {
        SCOPED_TRACE(years[i].year);
        EXPECT_EQ(years[i].year, DELTA_T_YEARS[i].year);
        const double seconds = DELTA_T_YEARS[i].seconds;
        EXPECT_TRUE(same_double(years[i].seconds, seconds));
    }
}

// Delta T changes smoothly from year to year: the second difference of the
// January values stays within what the published values show in each span
// (their rounding included). Two neighbouring years exchanged break it
// wherever their values differ by more than about half the bound.
TEST(DeltaT, SecondDifferencesAreSmall) {
    struct Span {
        int first;
        int last;
        double bound;  // seconds
    };
    // Whole seconds to 1799 (largest 1.0 s); tenths to 1859 (0.2 s); the
    // irregular decades of hundredths to 1954 (1.3 s, in the 1860s); atomic
    // time and IERS values from 1955 (0.28 s, at 1974).
    constexpr Span SPANS[] = {
        {1621, 1799, 1.5}, {1800, 1859, 0.3}, {1860, 1954, 1.5}, {1955, 2024, 0.35}};
    for (const Span& span : SPANS) {
        for (int year = span.first; year <= span.last; ++year) {
            SCOPED_TRACE(year);
            const double before = delta_t(jd_of(year - 1, 1, 1.0));
            const double at = delta_t(jd_of(year, 1, 1.0));
            const double after = delta_t(jd_of(year + 1, 1, 1.0));
            EXPECT_LE(std::fabs((after - at) - (at - before)), span.bound);
        }
    }
}

TEST(DeltaT, MidYearIsBetweenItsRows) {
    for (std::size_t i = 0; i + 1 < DELTA_T_YEARS.size(); ++i) {
        const double a = DELTA_T_YEARS[i].seconds;
        const double b = DELTA_T_YEARS[i + 1].seconds;
        const double start = jd_of(DELTA_T_YEARS[i].year, 1, 1.0);
        const double end = jd_of(DELTA_T_YEARS[i + 1].year, 1, 1.0);
        SCOPED_TRACE(DELTA_T_YEARS[i].year);
        EXPECT_NEAR((a + b) / 2.0, delta_t((start + end) / 2.0), 1e-9);
    }
}

// At each join the values just before and at its first instant differ by
// little: at most 0.1 s, far below the uncertainty there.
TEST(DeltaT, PiecesJoin) {
    for (int year : {-500, 500, 1600, 1620, 2025, 2050, 2150}) {
        SCOPED_TRACE(year);
        const double at = jd_of(year, 1, 1.0);
        EXPECT_NEAR(delta_t(at - 1e-3), delta_t(at), 0.1);
    }
}

TEST(DeltaT, GrowsWithoutBoundFarFromThePresent) {
    EXPECT_GT(delta_t(jd_of(-10000, 1, 1.0)), 4.0e5);
    EXPECT_GT(delta_t(jd_of(10000, 1, 1.0)), 2.0e5);
    // Beyond the years of the calendar record: the same parabola, in mean years.
    EXPECT_GT(delta_t(-1.0e9), delta_t(jd_of(-30000, 1, 1.0)));
    EXPECT_GT(delta_t(1.0e9), delta_t(jd_of(30000, 1, 1.0)));
}

TEST(DeltaT, NonFiniteJulianDays) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(delta_t(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(inf, delta_t(inf));
    EXPECT_EQ(inf, delta_t(-inf));
}

TEST(DeltaT, TerrestrialTimeFromUniversalTime) {
    for (double jd_ut : {2305447.5, 2415020.0, 2451545.0, 2460676.5}) {
        SCOPED_TRACE(jd_ut);
        const double jd_tt = julian_day_tt_from_ut(jd_ut);
        // One unit in the last place of a Julian Day is 40 microseconds.
        EXPECT_NEAR(delta_t(jd_ut), (jd_tt - jd_ut) * 86400.0, 1e-4);
        EXPECT_TRUE(same_double(jd_ut + delta_t(jd_ut) / 86400.0, jd_tt));
    }
}

}  // namespace

namespace {

// Delta T at instants of 1799-2200 from the published formulas and yearly
// values in exact rational arithmetic, each operation of the documented
// grouping rounded once (calendar/delta_t_cases.py). The instants are those
// where another grouping gives another double: the interpolation of the
// yearly table as a (1 - f) + f b, the join to the parabola with 0.5628 y
// taken apart.
TEST(DeltaT, BitForBitAtInstantsOfExactArithmetic) {
    struct Case {
        double jd_ut;
        double seconds;
    };
    const Case cases[] = {
#include "calendar/delta_t_cases.inc"
    };
    ASSERT_GT(std::size(cases), 100u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.jd_ut);
        EXPECT_TRUE(same_double(c.seconds, delta_t(c.jd_ut)));
    }
}

}  // namespace
