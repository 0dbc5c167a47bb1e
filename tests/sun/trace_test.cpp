// SPDX-License-Identifier: MIT
// Longitude, latitude, radius vector and position against the golden traces,
// bit for bit, each routine fed the golden values of its inputs (with a C
// runtime other than glibc, what its sin, cos and pow reach within the bounds
// of sun/trace.hpp).
#include <gtest/gtest.h>

#include "sun/trace.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::expect_field;
using suncoord_test::expect_libm_field;
using suncoord_test::expect_libm_position;

// Walks the golden traces line by line and compares each stage of the solar theory with its
// recorded field. The first three tests feed every routine recorded inputs, never another
// routine's result, so a failure points at the routine itself; the last starts from the Julian Day
// alone and covers the whole chain. The lines come from trace(), which reads a file once and keeps
// it for the later tests.
class SunTrace : public suncoord_test::TraceTest {};

TEST_P(SunTrace, LongitudeFromGoldenArguments) {
    for (const auto& t : trace()) {
        // The checks are non-fatal, so the loop goes on after a mismatch and this label tells
        // which day failed. A misspelt field name throws from map::at instead and ends the test.
        SCOPED_TRACE(t.label());
        const PlanetAnomalies planets = t.planets();
        expect_libm_field(t, "equation_of_center", equation_of_center(t["T"], t["g"]));
        expect_libm_field(t, "planet_longitude_perturbation",
                          planet_longitude_perturbation(planets, t["g"]));
        expect_libm_field(t, "moon_longitude_perturbation",
                          moon_longitude_perturbation(t["g"], t["D"], t["l"], t["L_minus_Omega"]));
        // Checked after its parts: if they pass and this fails, look at how they are combined.
        expect_libm_field(t, "lambda",
                          sun_true_longitude(t["T"], t["L"], t["g"], planets, t["D"], t["l"],
                                             t["L_minus_Omega"]));
    }
}

TEST_P(SunTrace, LatitudeFromGoldenArguments) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        const PlanetAnomalies planets = t.planets();
        expect_libm_field(t, "planet_latitude_perturbation",
                          planet_latitude_perturbation(planets, t["g"]));
        expect_libm_field(t, "moon_latitude_perturbation",
                          moon_latitude_perturbation(t["g"], t["F"], t["l"], t["L_minus_Omega"]));
        // The coefficients depend on T alone and are held to the exact bits whatever GOLDEN_LIBM
        // says.
        expect_field(t, "latitude_sin_coefficient", latitude_sin_coefficient(t["T"]));
        expect_field(t, "latitude_cos_coefficient", latitude_cos_coefficient(t["T"]));
        // Takes the recorded lambda, so an error in the longitude does not spread here.
        expect_libm_field(t, "beta",
                          sun_latitude(t["T"], t["g"], planets, t["F"], t["l"],
                                       t["L_minus_Omega"], t["lambda"], t["Omega"]));
    }
}

TEST_P(SunTrace, RadiusFromGoldenArguments) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        const PlanetAnomalies planets = t.planets();
        expect_libm_field(t, "elliptic_log_radius", elliptic_log_radius(t["T"], t["g"]));
        expect_libm_field(t, "planet_radius_perturbation",
                          planet_radius_perturbation(planets, t["g"]));
        expect_libm_field(t, "moon_radius_perturbation",
                          moon_radius_perturbation(t["g"], t["D"], t["l"], t["L_minus_Omega"]));
        expect_field(t, "radius_sin_coefficient", radius_sin_coefficient(t["T"]));
        expect_field(t, "radius_cos_coefficient", radius_cos_coefficient(t["T"]));
        expect_libm_field(t, "log10R",
                          sun_log_radius(t["T"], t["g"], planets, t["D"], t["l"],
                                         t["L_minus_Omega"]));
        // Same arguments as log10R, whose power of ten this is: 0.0072 there is about 1.0167 here.
        expect_libm_field(t, "R", sun_radius_vector(t["T"], t["g"], planets, t["D"], t["l"],
                                                    t["L_minus_Omega"]));
    }
}

TEST_P(SunTrace, PositionFromJulianDay) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        expect_libm_position(t, "x", "y", "z", sun_rectangular_coordinates(t["jd"]));
    }
}

// With the empty prefix and no name generator, the tests end in /0 and /1, the index in
// TRACE_FILES.
INSTANTIATE_TEST_SUITE_P(, SunTrace, ::testing::ValuesIn(suncoord_test::TRACE_FILES));

}  // namespace
