// SPDX-License-Identifier: MIT
// The time scales by name: every scale once, its name read back, and nothing else read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "suncoord/time_scales.hpp"

namespace {

using suncoord::TimeScale;

TEST(TimeScales, TheNamesTheRecordsWrite) {
    // The names of the ECSV header's time_scale and the JSON records' jd_tt / jd_ut keys.
    ASSERT_EQ(2u, suncoord::time_scale_count());
    // The index order is part of the contract: tt comes first, then ut.
    EXPECT_EQ(TimeScale::tt, suncoord::time_scale_at(0));
    EXPECT_EQ(TimeScale::ut, suncoord::time_scale_at(1));
    EXPECT_STREQ("tt", suncoord::time_scale_name(TimeScale::tt));
    EXPECT_STREQ("ut", suncoord::time_scale_name(TimeScale::ut));
    // An index past the end yields tt rather than an error, so a loop must stop at
    // time_scale_count() and cannot detect the end from the value returned.
    EXPECT_EQ(TimeScale::tt, suncoord::time_scale_at(2));
}

TEST(TimeScales, EveryScaleOnceAndReadBackByName) {
    std::set<std::string> names;
    for (std::size_t k = 0; k < suncoord::time_scale_count(); ++k) {
        const TimeScale scale = suncoord::time_scale_at(k);
        const std::string name = suncoord::time_scale_name(scale);
        SCOPED_TRACE(name);
        // insert reports false in second when the name is already in the set, which catches two
        // scales sharing one name.
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        EXPECT_NE('\0', suncoord::time_scale_description(scale)[0]);
        // Starting from the other scale means a lookup that returned true without writing its
        // result would fail the comparison below.
        TimeScale read = scale == TimeScale::tt ? TimeScale::ut : TimeScale::tt;
        ASSERT_TRUE(suncoord::time_scale_from_name(name.c_str(), &read));
        EXPECT_EQ(scale, read);
    }
}

TEST(TimeScales, OtherNamesAreRefusedAndLeaveTheScale) {
    // Matching is exact: letter case and surrounding spaces count, and names of related scales are
    // not taken as aliases.
    for (const char* name : {"TT", "Ut", "tdb", "utc", "ut1", "", " tt", "tt "}) {
        SCOPED_TRACE(name);
        TimeScale scale = TimeScale::ut;
        EXPECT_FALSE(suncoord::time_scale_from_name(name, &scale));
        EXPECT_EQ(TimeScale::ut, scale);
    }
    TimeScale scale = TimeScale::ut;
    // A null name or a null destination is refused with false, and the scale keeps its earlier
    // value.
    EXPECT_FALSE(suncoord::time_scale_from_name(nullptr, &scale));
    EXPECT_FALSE(suncoord::time_scale_from_name("tt", nullptr));
    EXPECT_EQ(TimeScale::ut, scale);
}

}  // namespace
