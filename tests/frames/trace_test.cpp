// SPDX-License-Identifier: MIT
// Precession and final rotation against the golden traces, bit for bit.
#include <gtest/gtest.h>

#include "sun/trace.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::expect_field;

// Each entry of TRACE_FILES runs both tests below as its own case.
class FramesTrace : public suncoord_test::TraceTest {};

TEST_P(FramesTrace, PrecessionOfTheVectorOfDate) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        // The label in scope names the trace line in any failure message.
        const Vector3 v = detail::precess_to_b1950(t["jd"], Vector3{t["x0"], t["y0"], t["z0"]});
        expect_field(t, "x1", v.x);
        expect_field(t, "y1", v.y);
        expect_field(t, "z1", v.z);
    }
}

TEST_P(FramesTrace, FinalRotationOfTheB1950Vector) {
    for (const auto& t : trace()) {
        SCOPED_TRACE(t.label());
        // Starts from the recorded x1, y1, z1, not from the output of precess_to_b1950, so an
        // error in the precession cannot fail this test too.
        const Vector3 v = detail::final_rotation(Vector3{t["x1"], t["y1"], t["z1"]});
        expect_field(t, "x", v.x);
        expect_field(t, "y", v.y);
        expect_field(t, "z", v.z);
    }
}

// The empty first argument leaves the test names without a prefix:
// FramesTrace.FinalRotationOfTheB1950Vector/0 is the first file's.
INSTANTIATE_TEST_SUITE_P(, FramesTrace, ::testing::ValuesIn(suncoord_test::TRACE_FILES));

}  // namespace
