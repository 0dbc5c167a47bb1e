// SPDX-License-Identifier: MIT
// TAI - UTC from 1960 on, as published: a row per change, in force from 0 h UTC of its
// day until the next row's.
//
// Sources:
//   1961-1971: the table tai-utc.dat of the U.S. Naval Observatory,
//     TAI - UTC = offset + (MJD - mjd_ref) x rate seconds, MJD that of the UTC instant;
//     its 1960 row (1.4178180 s + (MJD - 37300) x 0.001296 s from 1960 January 1) as
//     the Explanatory Supplement to the Astronomical Almanac and ERFA's dat give it.
//   1972 on: the leap seconds of the IERS (Bulletin C; the list Leap_Second.list of the
//     IERS Earth Orientation Centre), up to the one at the end of 2016 December 31.
//   Last checked on 2027 January 5: no leap second announced after that of 2016
//     December 31; the list is to be checked after each Bulletin C (January, July).
//   After the last row TAI - UTC stays 37 s; leap seconds are to end by 2035 (resolution
//   4 of the 27th General Conference on Weights and Measures, 2022).
#ifndef SUNCOORD_CALENDAR_LEAP_SECONDS_HPP
#define SUNCOORD_CALENDAR_LEAP_SECONDS_HPP

#include <cstddef>

namespace suncoord::detail {

struct TaiUtcRow {
    double jd;        // Julian Day of 0 h UTC of the first day in force (days)
    double offset;    // TAI - UTC at MJD mjd_ref (s)
    double mjd_ref;   // Modified Julian Day of the rate's origin (days)
    double rate;      // change of TAI - UTC per day of UTC (s/d); 0 from 1972 on
};

inline constexpr TaiUtcRow TAI_UTC_TABLE[] = {
    {2436934.5, 1.4178180, 37300.0, 0.001296},   // 1960 Jan  1
    {2437300.5, 1.4228180, 37300.0, 0.001296},   // 1961 Jan  1
    {2437512.5, 1.3728180, 37300.0, 0.001296},   // 1961 Aug  1
    {2437665.5, 1.8458580, 37665.0, 0.0011232},  // 1962 Jan  1
    {2438334.5, 1.9458580, 37665.0, 0.0011232},  // 1963 Nov  1
    {2438395.5, 3.2401300, 38761.0, 0.001296},   // 1964 Jan  1
    {2438486.5, 3.3401300, 38761.0, 0.001296},   // 1964 Apr  1
    {2438639.5, 3.4401300, 38761.0, 0.001296},   // 1964 Sep  1
    {2438761.5, 3.5401300, 38761.0, 0.001296},   // 1965 Jan  1
    {2438820.5, 3.6401300, 38761.0, 0.001296},   // 1965 Mar  1
    {2438942.5, 3.7401300, 38761.0, 0.001296},   // 1965 Jul  1
    {2439004.5, 3.8401300, 38761.0, 0.001296},   // 1965 Sep  1
    {2439126.5, 4.3131700, 39126.0, 0.002592},   // 1966 Jan  1
    {2439887.5, 4.2131700, 39126.0, 0.002592},   // 1968 Feb  1
    {2441317.5, 10.0, 41317.0, 0.0},             // 1972 Jan  1
    {2441499.5, 11.0, 41317.0, 0.0},             // 1972 Jul  1
    {2441683.5, 12.0, 41317.0, 0.0},             // 1973 Jan  1
    {2442048.5, 13.0, 41317.0, 0.0},             // 1974 Jan  1
    {2442413.5, 14.0, 41317.0, 0.0},             // 1975 Jan  1
    {2442778.5, 15.0, 41317.0, 0.0},             // 1976 Jan  1
    {2443144.5, 16.0, 41317.0, 0.0},             // 1977 Jan  1
    {2443509.5, 17.0, 41317.0, 0.0},             // 1978 Jan  1
    {2443874.5, 18.0, 41317.0, 0.0},             // 1979 Jan  1
    {2444239.5, 19.0, 41317.0, 0.0},             // 1980 Jan  1
    {2444786.5, 20.0, 41317.0, 0.0},             // 1981 Jul  1
    {2445151.5, 21.0, 41317.0, 0.0},             // 1982 Jul  1
    {2445516.5, 22.0, 41317.0, 0.0},             // 1983 Jul  1
    {2446247.5, 23.0, 41317.0, 0.0},             // 1985 Jul  1
    {2447161.5, 24.0, 41317.0, 0.0},             // 1988 Jan  1
    {2447892.5, 25.0, 41317.0, 0.0},             // 1990 Jan  1
    {2448257.5, 26.0, 41317.0, 0.0},             // 1991 Jan  1
    {2448804.5, 27.0, 41317.0, 0.0},             // 1992 Jul  1
    {2449169.5, 28.0, 41317.0, 0.0},             // 1993 Jul  1
    {2449534.5, 29.0, 41317.0, 0.0},             // 1994 Jul  1
    {2450083.5, 30.0, 41317.0, 0.0},             // 1996 Jan  1
    {2450630.5, 31.0, 41317.0, 0.0},             // 1997 Jul  1
    {2451179.5, 32.0, 41317.0, 0.0},             // 1999 Jan  1
    {2453736.5, 33.0, 41317.0, 0.0},             // 2006 Jan  1
    {2454832.5, 34.0, 41317.0, 0.0},             // 2009 Jan  1
    {2456109.5, 35.0, 41317.0, 0.0},             // 2012 Jul  1
    {2457204.5, 36.0, 41317.0, 0.0},             // 2015 Jul  1
    {2457754.5, 37.0, 41317.0, 0.0},             // 2017 Jan  1
};

inline constexpr std::size_t TAI_UTC_COUNT = sizeof TAI_UTC_TABLE / sizeof TAI_UTC_TABLE[0];

// TT - TAI (s).
inline constexpr double TT_MINUS_TAI = 32.184;

}  // namespace suncoord::detail

#endif
