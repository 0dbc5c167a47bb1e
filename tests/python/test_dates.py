# SPDX-License-Identifier: MIT
"""Dates as people write them: table() in the dated form (ISO 8601 text, datetime,
datetime64, steps with a unit or a timedelta) against the program's own bytes for the
same options and against ERFA's Julian Days of the same instants; its refusals, in the
program's words; sun_xyz of datetime64 arrays in UTC."""

import datetime
import subprocess

import numpy as np
import pytest

import suncoord
from conftest import same_bits

erfa = pytest.importorskip("erfa", reason="pyerfa (Debian: python3-erfa) not installed")

UTC = datetime.timezone.utc
PLUS_TWO = datetime.timezone(datetime.timedelta(hours=2))
MINUS_FIVE = datetime.timezone(datetime.timedelta(hours=-5))

pytestmark = [
    # Dates far from 1800-2200 are among the cases on purpose.
    pytest.mark.filterwarnings("ignore::suncoord.AccuracyWarning"),
    # ERFA calls the years after its release dubious: its table of leap seconds may lack
    # one, and so may the library's.
    pytest.mark.filterwarnings("ignore:ERFA function:erfa.ErfaWarning"),
]


def run(program, arguments):
    return subprocess.run([program, *arguments], capture_output=True)


# (table()'s arguments; the program's options for the same table; the first line's instant
# as ERFA's dtf2d takes it: its scale, year, month, day, hour, minute, second)
DATED = [
    # ISO 8601 text, as the program reads it.
    (dict(start="2025-03-20T09:01:25Z", lines=5, step="1h"),
     ["--start=2025-03-20T09:01:25Z", "--lines=5", "--step=1h"],
     ("UTC", 2025, 3, 20, 9, 1, 25.0)),
    (dict(start="2025-01-01", stop="2025-01-02", step="6h", format="csv"),
     ["--start=2025-01-01", "--stop=2025-01-02", "--step=6h", "--format=csv"],
     ("TT", 2025, 1, 1, 0, 0, 0.0)),
    (dict(start="2016-12-31T23:59:59Z", lines=5, step="0.5s", format="csv"),
     ["--start=2016-12-31T23:59:59Z", "--lines=5", "--step=0.5s", "--format=csv"],
     ("UTC", 2016, 12, 31, 23, 59, 59.0)),
    (dict(start="-0500-03-01", lines=3, step="0.5d", frame="date", format="json"),
     ["--start=-0500-03-01", "--lines=3", "--step=0.5d", "--frame=date", "--format=json"],
     ("TT", -500, 3, 1, 0, 0, 0.0)),
    (dict(start="1972-06-30T23:59:60.25Z", lines=2, step="0.5s", format="ecsv"),
     ["--start=1972-06-30T23:59:60.25Z", "--lines=2", "--step=0.5s", "--format=ecsv"],
     ("UTC", 1972, 6, 30, 23, 59, 60.25)),
    # Aware datetimes: turned into UTC, the microseconds kept.
    (dict(start=datetime.datetime(2025, 3, 20, 11, 1, 25, 123456, tzinfo=PLUS_TWO), lines=3,
          step=datetime.timedelta(minutes=10), format="csv"),
     ["--start=2025-03-20T09:01:25.123456Z", "--lines=3", "--step=10min", "--format=csv"],
     ("UTC", 2025, 3, 20, 9, 1, 25.123456)),
    (dict(start=datetime.datetime(2016, 12, 31, 18, 59, 59, 500000, tzinfo=MINUS_FIVE),
          stop=datetime.datetime(2017, 1, 1, 0, 0, 1, tzinfo=UTC),
          step=datetime.timedelta(milliseconds=250), format="csv", velocity=True),
     ["--start=2016-12-31T23:59:59.5Z", "--stop=2017-01-01T00:00:01Z", "--step=0.25s",
      "--format=csv", "--velocity"],
     ("UTC", 2016, 12, 31, 23, 59, 59.5)),
    (dict(start=datetime.datetime(2000, 1, 1, 12, tzinfo=UTC), lines=2, step=1.5,
          time="utc", frame="b1950"),
     ["--start=2000-01-01T12:00:00Z", "--lines=2", "--step=1.5", "--time=utc",
      "--frame=b1950"],
     ("UTC", 2000, 1, 1, 12, 0, 0.0)),
    # Naive datetimes and dates: in the scale `time`.
    (dict(start=datetime.datetime(1999, 12, 31, 23, 59, 59, 999999), lines=2,
          step=datetime.timedelta(hours=1), format="csv"),
     ["--start=1999-12-31T23:59:59.999999", "--lines=2", "--step=1h", "--format=csv"],
     ("TT", 1999, 12, 31, 23, 59, 59.999999)),
    (dict(start=datetime.datetime(1900, 1, 1, 12), lines=3, step=datetime.timedelta(days=1.5),
          time="ut", format="csv"),
     ["--start=1900-01-01T12:00", "--lines=3", "--step=1.5d", "--time=ut", "--format=csv"],
     ("UT1", 1900, 1, 1, 12, 0, 0.0)),
    (dict(start=datetime.datetime(2016, 12, 31, 23, 59, 59), lines=3, step="1s", time="utc",
          format="csv"),
     ["--start=2016-12-31T23:59:59", "--lines=3", "--step=1s", "--time=utc", "--format=csv"],
     ("UTC", 2016, 12, 31, 23, 59, 59.0)),
    (dict(start=datetime.date(2025, 6, 21), stop=datetime.date(2025, 6, 22),
          step=np.timedelta64(8, "h"), time="ut1"),
     ["--start=2025-06-21", "--stop=2025-06-22", "--step=8h", "--time=ut"],
     ("UT1", 2025, 6, 21, 0, 0, 0.0)),
    # datetime64 in several units, taken as UTC, to their last digit.
    (dict(start=np.datetime64("2025-03-20"), lines=2, step=2),
     ["--start=2025-03-20Z", "--lines=2", "--step=2"],
     ("UTC", 2025, 3, 20, 0, 0, 0.0)),
    (dict(start=np.datetime64("2025-03", "M"), lines=2, step=np.timedelta64(2, "W")),
     ["--start=2025-03-01Z", "--lines=2", "--step=14d"],
     ("UTC", 2025, 3, 1, 0, 0, 0.0)),
    (dict(start=np.datetime64("2025-03-20T09:01"), lines=4, step=np.timedelta64(-90, "m"),
          format="csv"),
     ["--start=2025-03-20T09:01Z", "--lines=4", "--step=-90min", "--format=csv"],
     ("UTC", 2025, 3, 20, 9, 1, 0.0)),
    (dict(start=np.datetime64("2016-12-31T23:59:58", "s"),
          stop=np.datetime64("2017-01-01T00:00:01", "s"), step=np.timedelta64(1, "s"),
          format="csv"),
     ["--start=2016-12-31T23:59:58Z", "--stop=2017-01-01T00:00:01Z", "--step=1s",
      "--format=csv"],
     ("UTC", 2016, 12, 31, 23, 59, 58.0)),
    (dict(start=np.datetime64("1969-12-31T23:59:59.500", "ms"), lines=2,
          step=datetime.timedelta(seconds=90), format="csv"),
     ["--start=1969-12-31T23:59:59.500Z", "--lines=2", "--step=90s", "--format=csv"],
     ("UTC", 1969, 12, 31, 23, 59, 59.5)),
    (dict(start=np.datetime64("2025-03-20T09:01:25.123456", "us"), lines=2, format="csv"),
     ["--start=2025-03-20T09:01:25.123456Z", "--lines=2", "--format=csv"],
     ("UTC", 2025, 3, 20, 9, 1, 25.123456)),
    (dict(start=np.datetime64("2025-03-20T09:01:25.123456789", "ns"), lines=2, format="csv"),
     ["--start=2025-03-20T09:01:25.123456789Z", "--lines=2", "--format=csv"],
     ("UTC", 2025, 3, 20, 9, 1, 25.123456789)),
    (dict(start=np.datetime64("1970-02-01T00:00:00.000000000001", "ps"), lines=2,
          format="csv"),
     ["--start=1970-02-01T00:00:00.000000000001Z", "--lines=2", "--format=csv"],
     ("UTC", 1970, 2, 1, 0, 0, 1e-12)),
    (dict(start=np.datetime64(5 * 10**18 + 1, "as"), lines=1, format="csv"),
     ["--start=1970-01-01T00:00:05.000000000000000001Z", "--lines=1", "--format=csv"],
     ("UTC", 1970, 1, 1, 0, 0, 5.0)),
]


@pytest.mark.parametrize("arguments, options, instant", DATED)
def test_the_dated_form_is_the_program_s_bytes(program, arguments, options, instant):
    done = run(program, options)
    assert done.returncode == 0, (options, done.stderr)
    assert suncoord.table(**arguments).encode("ascii") == done.stdout


def first_julian_day(arguments):
    """The first line's Julian Day of the table, as its CSV writes it (exactly)."""
    text = suncoord.table(**dict(arguments, format="csv"))
    return float(text.splitlines()[1].split(",")[0])


@pytest.mark.parametrize("arguments, options, instant", DATED)
def test_the_first_instant_is_erfa_s(arguments, options, instant):
    # ERFA's two-part Julian Day of the same calendar instant (a day of UTC that ends
    # in a leap second counts 86401 s): the table's double is the one nearest it, within
    # the last place.
    d1, d2 = erfa.dtf2d(*instant)
    jd = first_julian_day(arguments)
    assert abs((jd - d1) - d2) <= 0.5 * np.spacing(jd) * (1 + 1e-9), (jd, d1, d2)


def test_microseconds_are_kept():
    # A microsecond apart: different Julian Days (the double's step near JD 2.46e6 is
    # 40 us, so 50 us apart are two doubles), each the one nearest ERFA's.
    base = datetime.datetime(2025, 3, 20, 9, 1, 25, tzinfo=UTC)
    for microseconds in (0, 50, 100, 999950):
        jd = first_julian_day(dict(start=base + datetime.timedelta(microseconds=microseconds),
                                   lines=1))
        d1, d2 = erfa.dtf2d("UTC", 2025, 3, 20, 9, 1, 25 + microseconds / 1e6)
        assert abs((jd - d1) - d2) <= 0.5 * np.spacing(jd) * (1 + 1e-9), microseconds


def test_the_classic_call_is_unchanged(program):
    done = run(program, ["2025", "3", "20.25", "4", "1.5"])
    assert suncoord.table(2025, 3, 20.25, 4, 1.5).encode("ascii") == done.stdout
    assert suncoord.table(2025, 3, 20.25, lines=4, step=1.5).encode("ascii") == done.stdout


# (table()'s arguments with the date column; the program's options for the same table)
DATE_COLUMN = [
    (dict(start="2016-12-31T23:59:59Z", stop="2017-01-01T00:00:01Z", step="0.5s",
          format="csv"),
     ["--start=2016-12-31T23:59:59Z", "--stop=2017-01-01T00:00:01Z", "--step=0.5s",
      "--format=csv"]),
    (dict(start="2025-03-20T00:00Z", lines=3, step="1h", format="json", velocity=True),
     ["--start=2025-03-20T00:00Z", "--lines=3", "--step=1h", "--format=json", "--velocity"]),
    (dict(year=1582, month=10, day=4.5, lines=3, step=1, format="ecsv", time="ut"),
     ["--format=ecsv", "--time=ut", "1582", "10", "4.5", "3", "1"]),
    (dict(year=-500, month=3, day=1.0, lines=2, step=0.25, format="csv"),
     ["--format=csv", "-500", "3", "1.0", "2", "0.25"]),
]


@pytest.mark.parametrize("arguments, options", DATE_COLUMN)
def test_the_date_column_is_the_program_s(program, arguments, options):
    done = run(program, ["--date-column", *options])
    assert done.returncode == 0, done.stderr
    text = suncoord.table(**arguments, date_column=True)
    assert text.encode("ascii") == done.stdout
    assert ",date_" in text or '"date_' in text
    # Without it, the table of the same options.
    assert suncoord.table(**arguments).encode("ascii") == run(program, options).stdout


def test_the_date_column_with_the_table_format_is_refused_as_by_the_program(program):
    for arguments in (dict(year=2000, month=1, day=1.5, lines=2, step=1),
                      dict(start="2000-01-01T12:00", lines=2)):
        with pytest.raises(ValueError) as raised:
            suncoord.table(**arguments, date_column=True)
        assert str(raised.value) == ("table: date_column is refused with format 'table' "
                                     "(use csv, json, ecsv)")
    done = run(program, ["--date-column", "2000", "1", "1.5", "2", "1"])
    assert done.returncode == 2
    assert done.stderr.decode().splitlines()[0] == (
        "suncoord: --date-column is refused with --format=table (use csv, json, ecsv)")
    with pytest.raises(TypeError):
        suncoord.table(2000, 1, 1.5, 2, 1, format="csv", date_column=1)


# (table()'s arguments, the exception, its message; the program's options for the same
# request and its message, or None where the program has no such value)
REFUSED = [
    (dict(start="2025-02-30", lines=1), ValueError,
     "table: invalid start '2025-02-30': February 2025 has 28 days",
     ["--start=2025-02-30", "--lines=1"], "invalid --start '2025-02-30': February 2025 has 28 days"),
    (dict(start="2025-01-01Z", lines=2, time="tt"), ValueError,
     "table: invalid start '2025-01-01Z': a Z (UTC) is refused with time 'tt'",
     ["--start=2025-01-01Z", "--lines=2", "--time=tt"],
     "invalid --start '2025-01-01Z': a Z (UTC) is refused with --time=tt"),
    (dict(start="2025-01-02", stop="2025-01-01"), ValueError, "table: stop is before start",
     ["--start=2025-01-02", "--stop=2025-01-01"], "--stop is before --start"),
    (dict(start="2025-01-01", stop="2025-01-02", lines=3), ValueError,
     "table: lines and stop are both given",
     ["--start=2025-01-01", "--stop=2025-01-02", "--lines=3"], "--lines and --stop are both given"),
    (dict(start="2025-01-01"), ValueError, "table: start needs stop or lines",
     ["--start=2025-01-01"], "--start needs --stop or --lines"),
    (dict(lines=3, step="1h"), ValueError, "table: stop, lines and step need start",
     ["--lines=3", "--step=1h"], "--stop, --lines and --step need --start"),
    (dict(start="2025-01-01", lines=3, step="10 parsecs"), ValueError,
     "table: invalid step '10 parsecs': a number with a unit d, h, min or s (a bare number "
     "is days) is needed",
     ["--start=2025-01-01", "--lines=3", "--step=10 parsecs"],
     "invalid --step '10 parsecs': a number with a unit d, h, min or s (a bare number is "
     "days) is needed"),
    (dict(start="2016-12-30T23:59:60Z", lines=1), ValueError,
     "table: invalid start '2016-12-30T23:59:60Z': 2016 December 30 has no leap second",
     ["--start=2016-12-30T23:59:60Z", "--lines=1"],
     "invalid --start '2016-12-30T23:59:60Z': 2016 December 30 has no leap second"),
    (dict(start="2025-01-01", stop="2025-01-02", step=0), ValueError,
     "table: invalid step '0': a positive step is needed with a stop date",
     ["--start=2025-01-01", "--stop=2025-01-02", "--step=0"],
     "invalid --step '0': a positive step is needed with a stop date"),
    # Values that only Python has.
    (dict(start=datetime.datetime(2025, 1, 1, tzinfo=UTC), lines=2, time="tt"), ValueError,
     "table: invalid start '2025-01-01T00:00:00Z': a Z (UTC) is refused with time 'tt'",
     None, None),
    (dict(start="2025-01-01", stop=datetime.datetime(2025, 1, 1, 12, tzinfo=PLUS_TWO),
          time="ut"), ValueError,
     "table: invalid stop '2025-01-01T10:00:00Z': a Z (UTC) is refused with time 'ut'",
     None, None),
    (dict(start=np.datetime64("2025-01-01T00:00"), lines=2, time="ut"), ValueError,
     "table: invalid start '2025-01-01T00:00:00Z': a Z (UTC) is refused with time 'ut'",
     None, None),
    (dict(start=np.datetime64("NaT"), lines=2), ValueError,
     "table: start is NaT, which is no instant", None, None),
    (dict(start="2025-01-01", lines=2, step=np.timedelta64(1, "M")), ValueError,
     "table: step is a timedelta64 in 'M', of no fixed length in days", None, None),
    (dict(start="2025-01-01", lines=2, step=np.timedelta64("NaT")), ValueError,
     "table: step is NaT, which is no duration", None, None),
    (dict(start=2451545.0, lines=2), TypeError,
     "start must be a str, a datetime.datetime or a numpy.datetime64, not float", None, None),
    (dict(start="2025-01-01", lines=2, step=True), TypeError,
     "step must be a str, a number of days or a timedelta, not bool", None, None),
    (dict(start="2025-01-01", lines=2.0), ValueError,
     "table: invalid lines '2.0': a whole number from 0 to 2147483647 is needed",
     ["--start=2025-01-01", "--lines=2.0"],
     "invalid --lines '2.0': a whole number from 0 to 2147483647 is needed"),
    (dict(start="2025-01-01", lines=True), TypeError,
     "lines must be a number or a str, not bool", None, None),
    (dict(year=2025, month=1, day=1.0, start="2025-01-01", lines=2), ValueError,
     "table: start and the answers year, month, day are both given", None, None),
    (dict(year=2025, month=1, day=1.0), TypeError,
     "table() lacks lines, step: the answers year, month, day, lines, step are five (or "
     "start= for the dated form)", None, None),
    (dict(start="2025-01-01\0", lines=2), ValueError,
     "table: start holds a NUL character: '2025-01-01\\x00'", None, None),
]


@pytest.mark.parametrize("arguments, error, message, options, program_message", REFUSED)
def test_refusals_name_the_argument(arguments, error, message, options, program_message):
    with pytest.raises(error) as raised:
        suncoord.table(**arguments)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments, error, message, options, program_message",
                         [case for case in REFUSED if case[3] is not None])
def test_refusals_are_the_program_s(program, arguments, error, message, options,
                                    program_message):
    done = run(program, options)
    assert done.returncode == 2, options
    assert done.stderr.decode().splitlines()[0] == "suncoord: " + program_message


# --- sun_xyz of datetime64 --------------------------------------------------------------

# The same instants in several units of numpy (a leap second's neighbours, a negative
# fraction before 1970, far years).
INSTANTS = ["2016-12-31T23:59:59.5", "2017-01-01T00:00:00", "1969-12-31T23:59:59.75",
            "2025-03-20T09:01:25.125", "1961-08-01T00:00:00", "1850-06-15T06:00:00",
            "2150-01-01T00:00:00.5"]


@pytest.mark.parametrize("unit", ["ms", "us", "ns"])
@pytest.mark.parametrize("velocity", [False, True])
def test_datetime64_rows_are_the_table_s(unit, velocity):
    # Each row is the table's first line for the same instant, as its CSV writes it (the
    # shortest decimals of the doubles), and that of the library's UTC scale for the
    # table's Julian Day.
    instants = np.array(INSTANTS, dtype=f"datetime64[{unit}]")
    rows = suncoord.sun_xyz(instants, velocity=velocity)
    for instant, row in zip(instants, rows):
        line = suncoord.table(start=instant, lines=1, format="csv", velocity=velocity)
        fields = [float(x) for x in line.splitlines()[1].split(",")]
        assert same_bits(row, np.array(fields[1:])), instant
        assert same_bits(row, suncoord.sun_xyz(np.array([fields[0]]), time="utc",
                                               velocity=velocity)[0])
    assert same_bits(suncoord.sun_xyz(instants, time="utc", velocity=velocity), rows)


@pytest.mark.parametrize("unit", ["D", "h", "m", "s", "ms", "ns"])
def test_datetime64_julian_days_are_erfa_s(unit):
    # A grid 1960-2030 through every leap second: the rows are those of the Julian Day
    # nearest ERFA's for the same UTC instant.
    start = np.datetime64("1960-01-01T00:00:00", unit)
    instants = start + np.arange(0, 25567, 37).astype(f"timedelta64[D]").astype(
        f"timedelta64[{unit}]")
    if unit not in ("D", "h"):
        instants = instants + np.timedelta64(43199, "s").astype(f"timedelta64[{unit}]")
    parts = [np.datetime_as_string(t, unit="s") for t in instants]
    d1, d2 = erfa.dtf2d("UTC", *np.array(
        [[int(p[0:4]), int(p[5:7]), int(p[8:10]), int(p[11:13]), int(p[14:16]),
          int(p[17:19])] for p in parts]).T)
    assert same_bits(suncoord.sun_xyz(instants), suncoord.sun_xyz(d1 + d2, time="utc"))


def test_nat_gives_nan_rows():
    instants = np.array([["2025-03-20T09:01", "NaT", "2025-03-21T09:01"],
                         ["NaT", "NaT", "2000-01-01T11:58:55.816"]], dtype="datetime64[ms]")
    rows = suncoord.sun_xyz(instants, velocity=True)
    assert rows.shape == (2, 3, 6)
    nat = np.isnat(instants)
    assert np.isnan(rows[nat]).all() and not np.isnan(rows[~nat]).any()
    # J2000.0 is 2000 January 1, 11:58:55.816 UTC: TT - UTC = 64.184 s.
    assert np.allclose(rows[1, 2, :3], suncoord.sun_xyz(2451545.0), rtol=0, atol=1e-9)
    assert same_bits(suncoord.sun_xyz(np.datetime64("NaT")), np.full(3, np.nan))


def test_far_years_give_nan_rows_as_far_julian_days_do():
    # Years of ten digits are beyond the dated form's reader, and 1e5 Julian centuries
    # from 1900 (year 10,001,900) every row is NaN.
    days = np.array([0, 2 * 10**7 * 365, 4 * 10**9 * 365, -(4 * 10**9 * 365), 2 * 10**16],
                    dtype="datetime64[D]")
    rows = suncoord.sun_xyz(days)
    assert not np.isnan(rows[0]).any() and np.isnan(rows[1:]).all()
    assert np.isnan(suncoord.sun_xyz(3.7e9 + 2415020.0)).all()


def test_masked_datetime64_gives_masked_rows():
    instants = np.array(["2025-03-20T09:01", "2025-03-21T09:01", "NaT"], dtype="datetime64[s]")
    masked = np.ma.MaskedArray(instants, mask=[False, True, False])
    rows = suncoord.sun_xyz(masked)
    assert isinstance(rows, np.ma.MaskedArray)
    assert np.array_equal(np.ma.getmaskarray(rows), [[False] * 3, [True] * 3, [False] * 3])
    plain = suncoord.sun_xyz(instants)
    assert same_bits(np.ma.getdata(rows)[[0, 2]], plain[[0, 2]])


@pytest.mark.parametrize("time", ["tt", "ut", "ut1"])
@pytest.mark.parametrize("function", [suncoord.sun_xyz, suncoord.sun_cartesian])
def test_datetime64_with_tt_or_ut_is_refused(function, time):
    if function is suncoord.sun_cartesian:
        pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")
    with pytest.raises(ValueError) as raised:
        function(np.array(["2025-03-20T09:01"], dtype="datetime64[m]"), time=time)
    assert str(raised.value) == (
        f"time={time!r} contradicts a datetime64, which is taken in UTC (as astropy takes "
        f"it): leave time out for a datetime64, or give time='utc'")


def test_astropy_takes_datetime64_in_utc_too():
    time = pytest.importorskip("astropy.time", reason="astropy (Debian: python3-astropy)")
    instants = np.array(INSTANTS[:4], dtype="datetime64[ns]")
    t = time.Time(instants)
    assert t.scale == "utc"
    assert same_bits(suncoord.sun_xyz(instants), suncoord.sun_xyz(t))


# Instants of UTC as the program reads them and as astropy does (a leap second, the
# 1961-1971 rates, a whole day).
TIME_INSTANTS = ["2016-12-31T23:59:60.5", "2016-12-31T23:59:59.25", "1965-03-01T06:30:00",
                 "2025-03-20T09:01:25.123456", "1999-01-01T00:00:00"]


@pytest.mark.parametrize("text", TIME_INSTANTS)
def test_a_utc_time_is_the_program_s_instant(program, text):
    # astropy reads the ISO text to a two-part Julian Day; the program's CSV gives its
    # own Julian Day and the row there. A Time of the program's Julian Day gives the
    # program's row, bit for bit, and astropy's own reading of the text is that Julian Day
    # within half its last place.
    time = pytest.importorskip("astropy.time", reason="astropy (Debian: python3-astropy)")
    done = run(program, [f"--start={text}Z", "--lines=1", "--format=csv", "--velocity"])
    assert done.returncode == 0, done.stderr
    fields = [float(x) for x in done.stdout.decode().splitlines()[1].split(",")]
    jd, row = fields[0], np.array(fields[1:])
    ours = suncoord.sun_xyz(time.Time(jd, format="jd", scale="utc"), velocity=True)
    assert same_bits(ours, row)
    t = time.Time(text, format="isot", scale="utc")
    assert abs((jd - t.jd1) - t.jd2) <= 0.5 * np.spacing(jd) * (1 + 1e-9)
