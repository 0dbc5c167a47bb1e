// SPDX-License-Identifier: MIT
// The fundamental arguments against the golden traces, bit for bit (with a C
// runtime other than glibc, the long-period terms, which call sin, within the
// bound of sun/trace.hpp).
#include <gtest/gtest.h>

#include "sun/trace.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::expect_field;
using suncoord_test::expect_libm_field;

class ArgumentsTrace : public suncoord_test::TraceTest {};

TEST_P(ArgumentsTrace, EveryArgumentFromT) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        // T: the difference first, then the quotient.
        expect_field(t, "T", (t["jd"] - 2415020.0) / 36525.0);
        const double T = t["T"];
        expect_field(t, "L", detail::sun_mean_longitude(T));
        expect_field(t, "g", detail::sun_mean_anomaly(T));
        expect_field(t, "mercury", detail::mercury_mean_anomaly(T));
        expect_field(t, "venus", detail::venus_mean_anomaly(T));
        expect_field(t, "mars", detail::mars_mean_anomaly(T));
        expect_field(t, "jupiter", detail::jupiter_mean_anomaly(T));
        expect_field(t, "saturn", detail::saturn_mean_anomaly(T));
        expect_field(t, "D", detail::moon_mean_elongation(T));
        expect_field(t, "l", detail::moon_mean_anomaly(T));
        expect_field(t, "F", detail::moon_argument_of_latitude(T));
        expect_field(t, "L_minus_Omega", detail::sun_minus_node(T));
        expect_field(t, "epsilon", detail::mean_obliquity(T));
        expect_field(t, "Omega", detail::moon_node_longitude(T));
        expect_libm_field(t, "long_period_terms", detail::long_period_terms(T));
    }
}

INSTANTIATE_TEST_SUITE_P(, ArgumentsTrace, ::testing::ValuesIn(suncoord_test::TRACE_FILES));

}  // namespace
