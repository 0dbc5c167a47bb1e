# SPDX-License-Identifier: MIT
"""Bad arguments raise TypeError or ValueError, with a message naming the argument."""

import numpy as np
import pytest

import suncoord

JD = 2451545.0

CASES = [
    # (call, exception, words the message holds)
    (lambda: suncoord.sun_xyz(JD, frame="icrs"), ValueError, ["frame", "icrs", "classic"]),
    (lambda: suncoord.sun_xyz(JD, frame="Classic"), ValueError, ["frame"]),
    (lambda: suncoord.sun_xyz(JD, frame=1), TypeError, ["frame"]),
    (lambda: suncoord.sun_xyz(JD, time="tdb"), ValueError, ["time", "tdb"]),
    (lambda: suncoord.sun_xyz(JD, time=None), TypeError, ["time"]),
    (lambda: suncoord.sun_xyz(JD, velocity="yes"), TypeError, ["velocity"]),
    (lambda: suncoord.sun_xyz(JD, velocity=1), TypeError, ["velocity"]),
    (lambda: suncoord.sun_xyz(JD, jobs=0), ValueError, ["jobs", "0"]),
    (lambda: suncoord.sun_xyz(JD, jobs=2**40), ValueError, ["jobs"]),
    (lambda: suncoord.sun_xyz(JD, jobs=1.5), TypeError, ["jobs"]),
    (lambda: suncoord.sun_xyz(JD, jobs="4"), TypeError, ["jobs"]),
    (lambda: suncoord.sun_xyz(JD, jobs=True), TypeError, ["jobs"]),
    (lambda: suncoord.sun_xyz("2451545.0"), TypeError, ["jd", "<U9"]),
    (lambda: suncoord.sun_xyz(["2451545.0"]), TypeError, ["jd"]),
    (lambda: suncoord.sun_xyz(np.array([JD], dtype=object)), TypeError, ["jd", "object"]),
    (lambda: suncoord.sun_xyz([JD + 1j]), TypeError, ["jd", "complex"]),
    (lambda: suncoord.sun_xyz(True), TypeError, ["jd", "bool"]),
    (lambda: suncoord.sun_xyz(None), TypeError, ["jd"]),
    (lambda: suncoord.sun_xyz({"jd": JD}), TypeError, ["jd"]),
    (lambda: suncoord.sun_xyz([[JD, JD], [JD]]), ValueError, ["jd", "shape"]),
    (lambda: suncoord.sun_xyz(10**400), OverflowError, []),
    (lambda: suncoord.julian_day([2000, 2001], 1, [1.0, 2.0, 3.0]), ValueError,
     ["year, month, day", "(2,)", "(3,)"]),
    (lambda: suncoord.julian_day(2000.0, 1, 1.0), TypeError, ["year", "float64"]),
    (lambda: suncoord.julian_day(2000, "1", 1.0), TypeError, ["month"]),
    (lambda: suncoord.julian_day(2000, 1, "1.5"), TypeError, ["day"]),
    (lambda: suncoord.julian_day(2**31, 1, 1.0), ValueError, ["year"]),
    (lambda: suncoord.julian_day(2000, [1, -2**31 - 1], 1.0), ValueError, ["month"]),
    (lambda: suncoord.calendar_date("x"), TypeError, ["jd"]),
    (lambda: suncoord.delta_t([None]), TypeError, ["jd", "object"]),
    (lambda: suncoord.tt_from_ut("x"), TypeError, ["jd"]),
    (lambda: suncoord.frame_description("ecliptic"), ValueError, ["frame", "ecliptic"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, frame="icrs"), ValueError, ["invalid frame 'icrs' (use classic, "]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, format="xml"), ValueError, ["invalid format 'xml' (use table, csv, json, ecsv)"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, time="tdb"), ValueError, ["invalid time 'tdb' (use tt, ut, utc)"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, frame=None), TypeError, ["frame"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, velocity="no"), TypeError, ["velocity"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, jobs=0), ValueError, ["jobs"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, encoding="utf-8"), TypeError, ["encoding"]),
    (lambda: suncoord.table(40000, 1, 1.0, 5, 10), ValueError, ["invalid year '40000': an integer from -32768 to 32767"]),
    (lambda: suncoord.table(1990.0, 1, 1.0, 5, 10), ValueError, ["invalid year '1990.0'"]),
    (lambda: suncoord.table(1990, "x", 1.0, 5, 10), ValueError, ["invalid month 'x'"]),
    (lambda: suncoord.table(1990, 13, 1.0, 5, 10), ValueError, ["invalid month '13': an integer from 1 to 12"]),
    (lambda: suncoord.table(1990, 1, float("nan"), 5, 10), ValueError, ["invalid day 'nan': day must be a finite number"]),
    (lambda: suncoord.table(1990, 1, 1.0, -1, 10), ValueError, ["invalid lines '-1'"]),
    (lambda: suncoord.table(1990, 1, 1.0, 2**31, 10), ValueError, ["invalid lines '2147483648'"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, float("inf")), ValueError, ["invalid step 'inf': step must"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, None), TypeError, ["step"]),
    (lambda: suncoord.table(True, 1, 1.0, 5, 10), TypeError, ["year", "bool"]),
    (lambda: suncoord.table(1990, 1, "1\0", 5, 10), ValueError, ["NUL"]),
    # jobs past an int: too large, with the value as given.
    (lambda: suncoord.sun_xyz(JD, jobs=2**31), ValueError, ["jobs", "too large", "2147483648"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, jobs=2**63), ValueError,
     ["jobs", "too large", "9223372036854775808"]),
    # Texts no UTF-8 can hold (lone surrogates) and NUL characters, named.
    (lambda: suncoord.sun_xyz(JD, frame="\ud800"), ValueError, ["frame", "surrogate"]),
    (lambda: suncoord.sun_xyz(JD, time="t\udcfft"), ValueError, ["time", "surrogate"]),
    (lambda: suncoord.frame_description("\udc80"), ValueError, ["frame", "surrogate"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, format="\ud83d"), ValueError,
     ["format", "surrogate"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, frame="j2000\0"), ValueError,
     ["frame", "NUL"]),
    (lambda: suncoord.table(1990, "\udc81", 1.0, 5, 10), ValueError, ["month", "surrogate"]),
    (lambda: suncoord.table(1990, 1, "1.5\udc80", 5, 10), ValueError, ["day", "surrogate"]),
    (lambda: suncoord.table(1990, 1, 1.0, 5, "1\0"), ValueError, ["step", "NUL"]),
    (lambda: suncoord.sun_xyz(JD, time="\0"), ValueError, ["time", "NUL"]),
]

# Long values, cut in the message as the command line cuts them: 60 characters, then
# '...' and the length in bytes.
LONG = [
    (lambda: suncoord.sun_xyz(JD, frame="x" * 5000), "frame", 5000),
    (lambda: suncoord.sun_xyz(JD, time="u" * 300), "time", 300),
    (lambda: suncoord.sun_xyz(JD, jobs=10**400), "jobs", 401),
    (lambda: suncoord.table(1990, 1, 1.0, 5, 10, frame="y" * 1000), "frame", 1000),
    (lambda: suncoord.table(1990, "7" * 200, 1.0, 5, 10), "month", 200),
    (lambda: suncoord.table(1990, 1, "1" * 100000, 5, 10), "day", 100000),
]


@pytest.mark.parametrize("call, name, length", LONG)
def test_long_values_are_cut(call, name, length):
    with pytest.raises(ValueError) as raised:
        call()
    message = str(raised.value)
    assert name in message
    assert f"... ({length} bytes)" in message
    assert len(message) < 200, message


@pytest.mark.parametrize("call, exception, words", CASES)
def test_bad_arguments(call, exception, words):
    with pytest.raises(exception) as raised:
        call()
    for word in words:
        assert word in str(raised.value)
    # The fields are named as Python names them, never as the program's options.
    assert "--" not in str(raised.value)
    for argument in ("YEAR", "MONTH", "DAY", "LINES", "STEP"):
        assert argument not in str(raised.value)
