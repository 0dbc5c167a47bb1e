// SPDX-License-Identifier: MIT
// suncoord: the span of dates in which the theory's error is known, and the error in each
// frame over it.
#ifndef SUNCOORD_ACCURACY_HPP
#define SUNCOORD_ACCURACY_HPP

#include <cstddef>

#include "suncoord/frames.hpp"

namespace suncoord {

// The error of one frame over the span, measured by `make accuracy` (docs/accuracy.md)
// against ERFA's eraEpv00 referred to the same axes, every half or whole day of the span,
// rounded to the digits given; the accuracy tests bound these figures.
struct FrameAccuracy {
    Frame frame;
    double max_arcsec;    // largest angle between the theory's vector and ERFA's (arcsec)
    double rms_arcsec;    // RMS of that angle (arcsec)
    double max_velocity;  // largest length of the velocity's error vector (AU/day)
    const char* reference;  // what the frame was compared with
};

inline constexpr std::size_t ACCURACY_FRAME_COUNT = 6;

// The span: 1800 January 1.0 to 2200 January 1.0 (Gregorian), both included. Past 2200
// the error grows (0.95" in 2200-2300, 1.86" in 2300-2400, classic frame), and before
// 1800 the reference itself is less sure.
struct AccuracySpan {
    double first_jd;         // Julian Day of the first date of the span (days)
    double last_jd;          // Julian Day of the last date (days)
    const char* name;        // "1800-2200"
    const char* first_date;  // "1800-01-01", ISO 8601
    const char* last_date;   // "2200-01-01"
    FrameAccuracy frames[ACCURACY_FRAME_COUNT];  // each frame once
};

inline constexpr AccuracySpan ACCURACY_SPAN = {
    2378496.5,
    2524593.5,
    "1800-2200",
    "1800-01-01",
    "2200-01-01",
    {
        {Frame::classic, 0.62, 0.21, 9.3e-8,
         "the geometric Sun of ERFA's eraEpv00, mean equator and equinox of J2000.0 "
         "(docs/accuracy.md of suncoord)"},
        {Frame::j2000, 0.62, 0.21, 9.3e-8,
         "the geometric Sun of ERFA's eraEpv00, mean equator and equinox of J2000.0 "
         "(docs/accuracy.md of suncoord)"},
        {Frame::ecliptic_j2000, 0.62, 0.21, 9.3e-8,
         "the geometric Sun of ERFA's eraEpv00, mean equator and equinox of J2000.0 turned "
         "about x by the IAU 1976 obliquity of eraObl80 (docs/accuracy.md of suncoord)"},
        {Frame::b1950, 0.77, 0.29, 1.05e-7,
         "the geometric Sun of ERFA's eraEpv00, mean equator and equinox of J2000.0 "
         "precessed to B1950.0 by eraPmat76, IAU 1976 (docs/accuracy.md of suncoord)"},
        {Frame::date, 2.31, 1.01, 2.3e-7,
         "the geometric Sun of ERFA's eraEpv00, mean equator and equinox of date by "
         "eraPmat06, IAU 2006 (against the IAU 1976 precession of eraPmat76: 2.90\" at "
         "most; docs/accuracy.md of suncoord)"},
        {Frame::ecliptic_date, 2.29, 1.01, 2.3e-7,
         "the geometric Sun of ERFA's eraEpv00, mean ecliptic and equinox of date by "
         "eraEcm06, IAU 2006 (docs/accuracy.md of suncoord)"},
    },
};

// frame_accuracy: the figures of a frame over ACCURACY_SPAN.
constexpr const FrameAccuracy& frame_accuracy(Frame frame) {
    for (const FrameAccuracy& entry : ACCURACY_SPAN.frames) {
        if (entry.frame == frame) {
            return entry;
        }
    }
    return ACCURACY_SPAN.frames[0];
}

// within_accuracy_span: true when jd (days) lies within ACCURACY_SPAN, both ends
// included; false for NaN and infinities.
constexpr bool within_accuracy_span(double jd) {
    return jd >= ACCURACY_SPAN.first_jd && jd <= ACCURACY_SPAN.last_jd;
}

}  // namespace suncoord

#endif
