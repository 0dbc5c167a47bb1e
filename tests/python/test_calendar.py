# SPDX-License-Identifier: MIT
"""julian_day and calendar_date against the golden calendar files, delta_t against
published values."""

import calendar

import numpy as np
import pytest

import suncoord
from conftest import REFERENCES, same_bits


def read_table(name):
    rows = []
    with open(REFERENCES / name, encoding="ascii") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                rows.append(line.split())
    return rows


def test_julian_day_is_the_golden_calendar_s():
    rows = read_table("calendar.txt")
    year = np.array([int(r[0]) for r in rows])
    month = np.array([int(r[1]) for r in rows])
    day = np.array([float(r[2]) for r in rows])
    expected = np.array([float(r[3]) for r in rows])
    assert len(rows) >= 40
    assert same_bits(suncoord.julian_day(year, month, day), expected)
    # Element by element, as Python ints and floats: numpy scalars back.
    for y, m, d, jd in zip(year, month, day, expected):
        one = suncoord.julian_day(int(y), int(m), float(d))
        assert isinstance(one, np.float64) and same_bits(one, jd)


def test_julian_day_broadcasts():
    # The calendar reform: Julian to October 4, Gregorian from October 15.
    days = np.array([[4.0, 4.5], [15.0, 15.5]])
    expected = np.array([[2299159.5, 2299160.0], [2299160.5, 2299161.0]])
    assert same_bits(suncoord.julian_day(1582, 10, days), expected)
    assert same_bits(suncoord.julian_day([2000, 2001], 1, 1.5), [2451545.0, 2451911.0])
    assert same_bits(suncoord.julian_day(np.int16(2000), np.uint8(1), np.float32(1.5)),
                     2451545.0)
    assert np.isnan(suncoord.julian_day(2000, 1, np.nan))


def test_calendar_date_is_the_golden_inverse_s():
    rows = read_table("inverse.txt")
    jd = np.array([float(r[0]) for r in rows])
    assert len(rows) >= 30
    year, month, day = suncoord.calendar_date(jd)
    assert year.dtype == np.int64 and month.dtype == np.int64 and day.dtype == np.float64
    assert year.tolist() == [int(r[1]) for r in rows]
    assert month.tolist() == [int(r[2]) for r in rows]
    assert same_bits(day, [float(r[3]) for r in rows])
    grid = suncoord.calendar_date(jd[:30].reshape(5, 6))
    assert [a.shape for a in grid] == [(5, 6)] * 3
    assert same_bits(grid[2], day[:30].reshape(5, 6))
    one = suncoord.calendar_date(float(jd[0]))
    assert one == (int(rows[0][1]), int(rows[0][2]), float(rows[0][3]))
    assert isinstance(one[0], np.int64) and isinstance(one[2], np.float64)


def test_calendar_date_of_non_finite_days():
    year, month, day = suncoord.calendar_date([np.nan, np.inf, -np.inf, 1e300, 2451545.0])
    assert year.tolist() == [0, 0, 0, 0, 2000]
    assert month.tolist() == [0, 0, 0, 0, 1]
    assert np.isnan(day[:4]).all() and day[4] == 1.5


# Published Delta T at January 1.0 and its standard error (s): Morrison & Stephenson
# (2004) with the errors of Espenak & Meeus, The Astronomical Almanac, IERS.
PUBLISHED_DELTA_T = [
    (-1000, 25400.0, 636.0),
    (0, 10580.0, 265.0),
    (1000, 1570.0, 54.0),
    (1600, 120.0, 20.0),
    (1700, 9.0, 5.0),
    (1800, 13.7, 1.0),
    (1900, -2.72, 0.1),
    (1955, 31.07, 0.1),
    (2000, 63.8285, 0.001),
    (2025, 69.1377, 0.001),
]


@pytest.mark.parametrize("year, seconds, sigma", PUBLISHED_DELTA_T)
def test_delta_t_is_within_the_published_uncertainty(year, seconds, sigma):
    jd = suncoord.julian_day(year, 1, 1.0)
    assert abs(suncoord.delta_t(jd) - seconds) <= sigma
    # The TT Julian Day is later by Delta T (one unit in its last place is 40 us).
    assert abs((suncoord.tt_from_ut(jd) - jd) * 86400.0 - seconds) <= sigma + 1e-4


def test_delta_t_of_non_finite_days():
    dt = suncoord.delta_t(np.array([np.nan, np.inf, -np.inf]))
    assert np.isnan(dt[0]) and dt[1] == np.inf and dt[2] == np.inf
    assert np.isnan(suncoord.tt_from_ut(np.nan))


def gregorian_rows(name, date_columns):
    """The rows of a calendar reference whose date is a Gregorian calendar date with
    the month in 1..12 and the day within the month (the dates ERFA's calendar
    routines take)."""
    rows = []
    for row in read_table(name):
        year, month, day = (row[c] for c in date_columns)
        year, month, day = int(year), int(month), float(day)
        if ((year, month, day) >= (1582, 10, 15.0) and 1 <= month <= 12
                and 1.0 <= day < calendar.monthrange(year, month)[1] + 1):
            rows.append(row)
    return rows


def test_the_calendar_references_agree_with_erfa():
    # The references are worked out from the calendar rules, not written from this
    # library: on the dates both calendars share, ERFA gives the same Julian Days.
    erfa = pytest.importorskip("erfa")
    forward = gregorian_rows("calendar.txt", (0, 1, 2))
    assert len(forward) >= 15
    for year, month, day, jd in forward:
        whole = np.floor(float(day))
        base, offset = erfa.cal2jd(int(year), int(month), int(whole))
        assert abs(base + offset + (float(day) - whole) - float(jd)) < 1e-6, (year, month, day)
    backward = gregorian_rows("inverse.txt", (1, 2, 3))
    assert len(backward) >= 10
    for jd, year, month, day in backward:
        y, m, d, fraction = erfa.jd2cal(float(jd), 0.0)
        assert (int(y), int(m)) == (int(year), int(month)), jd
        assert abs(d + fraction - float(day)) < 1e-6, jd
