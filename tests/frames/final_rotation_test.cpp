// The fixed final rotation: its columns, the zero vector, lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "support/exact.hpp"
#include "suncoord/suncoord.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

TEST(FinalRotation, UnitVectorsGiveTheColumns) {
    struct Case {
        Vector3 unit;
        Vector3 column;
    };
    const Case cases[] = {
        {{1.0, 0.0, 0.0}, {0.9999257180268404, 0.0111782838782385, 0.0048584357611567}},
        {{0.0, 1.0, 0.0}, {-0.0111782838886141, 0.9999375206641666, -2.71533600777e-05}},
        {{0.0, 0.0, 1.0}, {-0.0048584357372842, -2.71576311202e-05, 0.9999881973626737}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit.x << " " << c.unit.y << " " << c.unit.z);
        const Vector3 v = final_rotation(c.unit);
        EXPECT_TRUE(same_double(c.column.x, v.x));
        EXPECT_TRUE(same_double(c.column.y, v.y));
        EXPECT_TRUE(same_double(c.column.z, v.z));
    }
}

TEST(FinalRotation, ZeroVector) {
    const Vector3 v = final_rotation(Vector3{0.0, 0.0, 0.0});
    EXPECT_EQ(0.0, v.x);
    EXPECT_EQ(0.0, v.y);
    EXPECT_EQ(0.0, v.z);
}

TEST(FinalRotation, KeepsLengths) {
    for (const Vector3 v : {Vector3{0.1694, -0.8885, -0.3853}, Vector3{-0.93, 0.37, 0.16},
                            Vector3{1e-3, 2.5, -40.0}}) {
        const double before = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const Vector3 r = final_rotation(v);
        EXPECT_NEAR(before, std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), before * 1e-15);
    }
}

}  // namespace
