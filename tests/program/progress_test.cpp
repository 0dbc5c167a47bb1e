// SPDX-License-Identifier: MIT
// The progress line of a long table, on a clock of the test's own: its text, when it
// appears, how often it changes, and how it is erased.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "program/output/progress.hpp"
#include "program/output/writer.hpp"
#include "support/temp_stream.hpp"

using suncoord::program::ProgressLine;
using suncoord::program::progress_text;

namespace {

// A clock that shows what the test sets.
struct FakeClock {
    double now = 0.0;
    static double read(void* context) { return static_cast<FakeClock*>(context)->now; }
};

// A clock that moves on by a quarter of a second each time it is read.
double ticking(void* context) {
    double& now = *static_cast<double*>(context);
    now += 0.25;
    return now;
}

std::size_t count_of(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace

TEST(Progress, TextOfTheLine) {
    struct Case {
        std::int64_t done;
        std::int64_t total;
        double seconds;
        const char* text;
    };
    // Rates and times left worked out by hand: rate = done / seconds (shown rounded
    // down), time left = (total - done) / rate rounded up.
    const Case cases[] = {
        {1234567, 10000000, 2.0, "suncoord: 1,234,567/10,000,000 lines 12% 617,283 lines/s 0:15 left"},
        {0, 100, 2.5, "suncoord: 0/100 lines 0% 0 lines/s ? left"},
        {100, 100, 4.0, "suncoord: 100/100 lines 100% 25 lines/s 0:00 left"},
        {5, 7, 3.0, "suncoord: 5/7 lines 71% 1 lines/s 0:02 left"},
        {999, 1000, 3600.0, "suncoord: 999/1,000 lines 99% 0 lines/s 0:04 left"},
        {50000000, 100000000, 20.0,
         "suncoord: 50,000,000/100,000,000 lines 50% 2,500,000 lines/s 0:20 left"},
        {1000, 100000000, 1.0, "suncoord: 1,000/100,000,000 lines 0% 1,000 lines/s 27:46:39 left"},
        {1, 2147483647, 2.0, "suncoord: 1/2,147,483,647 lines 0% 0 lines/s 9999:59:59 left"},
        {2147483647, 2147483647, 10.0,
         "suncoord: 2,147,483,647/2,147,483,647 lines 100% 214,748,364 lines/s 0:00 left"},
        // A rate beyond any machine is shown as 10^15 lines per second.
        {1000, 1000, 1e-300,
         "suncoord: 1,000/1,000 lines 100% 1,000,000,000,000,000 lines/s 0:00 left"},
        // Longer than 79 characters: cut there.
        {2147483646, 2147483647, 0.005,
         "suncoord: 2,147,483,646/2,147,483,647 lines 99% 429,496,729,200 lines/s 0:01 le"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, progress_text(c.done, c.total, c.seconds));
    }
}

TEST(Progress, AppearsAfterTheDelayAndIsRewrittenInPlace) {
    suncoord_test::TempStream err;
    ASSERT_NE(nullptr, err.get());
    FakeClock clock;
    clock.now = 100.0;
    ProgressLine line(err.get(), 2.0, FakeClock::read, &clock);
    line.start();
    const std::pair<double, std::int64_t> early[] = {{100.0, 10}, {101.0, 500}, {101.9375, 990}};
    for (const auto& [now, done] : early) {
        clock.now = now;
        line.report(done, 1000000);
    }
    EXPECT_EQ("", err.text()) << "shown before 2 seconds";
    EXPECT_FALSE(line.shown());

    // At 2 s the line appears.
    clock.now = 102.0;
    line.report(20000, 1000000);
    const std::string first = "suncoord: 20,000/1,000,000 lines 2% 10,000 lines/s 1:38 left";
    EXPECT_EQ("\r" + first, err.text());
    EXPECT_TRUE(line.shown());
    // Less than 0.1 s later it stays as it is.
    clock.now = 102.0625;
    line.report(20500, 1000000);
    EXPECT_EQ("\r" + first, err.text());
    // Then it is rewritten; blanks cover the end of a longer line before it.
    clock.now = 102.125;
    line.report(1000000, 1000000);
    const std::string second = "suncoord: 1,000,000/1,000,000 lines 100% 470,588 lines/s 0:00 left";
    std::string expected = "\r" + first + "\r" + second;
    if (second.size() < first.size()) {
        expected += std::string(first.size() - second.size(), ' ');
    }
    EXPECT_EQ(expected, err.text());

    // Erased: blanks over the longest line shown, and the cursor back at its start.
    line.clear();
    const std::size_t longest = std::max(first.size(), second.size());
    expected += '\r';
    expected.append(longest, ' ');
    expected += '\r';
    EXPECT_EQ(expected, err.text());
    EXPECT_FALSE(line.shown());
    line.clear();
    EXPECT_EQ(expected, err.text()) << "erased twice";
}

TEST(Progress, ShorterLineIsPaddedOverTheLongerOne) {
    suncoord_test::TempStream err;
    FakeClock clock;
    ProgressLine line(err.get(), 0.0, FakeClock::read, &clock);
    line.start();
    clock.now = 4.0;
    line.report(1000000, 10000000);  // "... 250,000 lines/s 0:36 left"
    clock.now = 8.0;
    line.report(1000001, 10000000);  // a rate of 125,000 lines/s, 1:12 left
    const std::string a = "suncoord: 1,000,000/10,000,000 lines 10% 250,000 lines/s 0:36 left";
    const std::string b = "suncoord: 1,000,001/10,000,000 lines 10% 125,000 lines/s 1:12 left";
    EXPECT_EQ("\r" + a + "\r" + b, err.text());
    clock.now = 9.0;
    line.report(9999999, 10000000);
    const std::string c = "suncoord: 9,999,999/10,000,000 lines 99% 1,111,111 lines/s 0:01 left";
    EXPECT_EQ("\r" + a + "\r" + b + "\r" + c, err.text());
    clock.now = 9.5;
    line.report(10, 100);
    const std::string d = "suncoord: 10/100 lines 10% 1 lines/s 1:26 left";
    EXPECT_EQ("\r" + a + "\r" + b + "\r" + c + "\r" + d + std::string(c.size() - d.size(), ' '),
              err.text());
}

TEST(Progress, AtMostTenUpdatesASecond) {
    suncoord_test::TempStream err;
    FakeClock clock;
    ProgressLine line(err.get(), 2.0, FakeClock::read, &clock);
    line.start();
    // A report every 1/1024 s for 10 s: shown for the last 8 s.
    for (int k = 0; k <= 10 * 1024; ++k) {
        clock.now = k / 1024.0;
        line.report(k, 10 * 1024);
    }
    const std::size_t updates = count_of(err.text(), '\r');
    EXPECT_LE(updates, 8u * 10u + 1u);
    EXPECT_GE(updates, 75u) << "updates stopped";
}

TEST(Progress, NeverShownNothingToErase) {
    suncoord_test::TempStream err;
    FakeClock clock;
    ProgressLine line(err.get(), 2.0, FakeClock::read, &clock);
    line.start();
    clock.now = 1.5;
    line.report(5, 10);
    line.clear();
    EXPECT_EQ("", err.text());
}

TEST(Progress, TheClockStartsWithTheTable) {
    // Time before start() (the questions of the dialogue) does not count.
    suncoord_test::TempStream err;
    FakeClock clock;
    ProgressLine line(err.get(), 2.0, FakeClock::read, &clock);
    clock.now = 60.0;
    line.start();
    clock.now = 61.0;
    line.report(5, 10);
    EXPECT_EQ("", err.text());
    clock.now = 62.0;
    line.report(6, 10);
    EXPECT_EQ("\rsuncoord: 6/10 lines 60% 3 lines/s 0:02 left", err.text());
}

// The writer's reports reach the line: some report of the table is shown, and none
// counts more lines than the table has.
TEST(Progress, TheWriterReportsTheTable) {
    suncoord::program::TableRequest table;
    table.span.start = suncoord::program::TableStart::at_julian_day(2451545.0);
    table.span.step = 1.0;
    table.span.count = 5000;
    std::string bytes;
    const suncoord::program::Sink sink{[](void* context, const char* data, std::size_t length) {
                                  static_cast<std::string*>(context)->append(data, length);
                                  return true;
                              },
                              &bytes};
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE(jobs);
        suncoord_test::TempStream err;
        double now = 0.0;
        ProgressLine line(err.get(), 0.0, ticking, &now);
        line.start();
        bytes.clear();
        ASSERT_TRUE(suncoord::program::write_table(table, sink, jobs, line.progress()));
        const std::string shown = err.text();
        EXPECT_EQ('\r', shown.front());
        EXPECT_NE(std::string::npos, shown.find("/5,000 lines ")) << shown;
        EXPECT_EQ(std::string::npos, shown.find("% 0 lines/s")) << shown;
        for (std::size_t at = shown.find('\r'); at != std::string::npos;
             at = shown.find('\r', at + 1)) {
            const std::size_t slash = shown.find('/', at);
            std::string done = shown.substr(at + 11, slash - at - 11);
            done.erase(std::remove(done.begin(), done.end(), ','), done.end());
            EXPECT_LE(std::stoll(done), 5000);
        }
        EXPECT_EQ(5000u, count_of(bytes, '\n'));
    }
}
