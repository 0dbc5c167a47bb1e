# SPDX-License-Identifier: MIT
"""astropy's Time and Quantity taken as Julian Days, masked input giving masked output,
sun_cartesian, and how near each frame is to astropy's own frames (the figures of
docs/python.md), with astropy's offline ephemeris "builtin"."""

import re
import warnings
from pathlib import Path

import numpy as np
import pytest

import suncoord
from conftest import same_bits

pytest.importorskip("astropy", reason="astropy (Debian: python3-astropy) not installed")

from astropy import units as u  # noqa: E402
from astropy.coordinates import (  # noqa: E402
    FK5, GCRS, ICRS, CartesianDifferential, CartesianRepresentation, FK4NoETerms,
    GeocentricMeanEcliptic, PrecessedGeocentric, get_body_barycentric)
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

# No network: astropy's bundled Earth rotation tables only.
iers.conf.auto_download = False

PYTHON_DOC = Path(__file__).resolve().parents[2] / "docs" / "python.md"
ARCSEC = 180.0 * 3600.0 / np.pi
# Whole and fractional TT Julian Days 1900-2100.
DAYS = 2415020.5 + np.arange(0.0, 73000.0, 97.3)


@pytest.fixture(autouse=True)
def quiet_iers():
    with warnings.catch_warnings():
        warnings.filterwarnings("ignore", module="astropy.utils.iers")
        warnings.filterwarnings("ignore", category=iers.IERSStaleWarning)
        yield


# --- Time ------------------------------------------------------------------------------


@pytest.mark.parametrize("velocity", [False, True])
@pytest.mark.parametrize("frame", suncoord.frames())
def test_a_tt_time_is_its_julian_days(frame, velocity):
    # astropy splits each Julian Day exactly into jd1 + jd2: the sum gives it back.
    t = Time(DAYS, format="jd", scale="tt")
    expected = suncoord.sun_xyz(DAYS, frame=frame, velocity=velocity)
    assert same_bits(suncoord.sun_xyz(t, frame=frame, velocity=velocity), expected)
    assert same_bits(suncoord.sun_xyz(t[7], frame=frame, velocity=velocity), expected[7])
    grid = t[:750].reshape(3, 250)
    assert same_bits(suncoord.sun_xyz(grid, frame=frame, velocity=velocity),
                     expected[:750].reshape(3, 250, -1))


# (a Time in another scale, its TT Julian Day from published offsets)
OTHER_SCALES = [
    # J2000.0 is 2000 January 1, 11:58:55.816 UTC (TT - UTC = 32 s + 32.184 s).
    (Time("2000-01-01T11:58:55.816", scale="utc"), 2451545.0),
    # TT = TAI + 32.184 s.
    (Time(2455000.25, format="jd", scale="tai"), 2455000.25 + 32.184 / 86400),
    # TDB - TT is under 2 ms.
    (Time(2440000.0, format="jd", scale="tdb"), 2440000.0),
    # 2017 January 1, 0 h UTC, after the leap second: TT - UTC = 37 s + 32.184 s.
    (Time("2017-01-01T00:00:00", scale="utc"), 2457754.5 + 69.184 / 86400),
]


@pytest.mark.parametrize("t, tt", OTHER_SCALES)
def test_a_time_in_any_scale_is_taken_in_tt(t, tt):
    ours = suncoord.sun_xyz(t, velocity=True)
    # The Sun moves about 2e-2 AU a day: 2 ms of TDB - TT is 5e-10 AU.
    assert np.allclose(ours, suncoord.sun_xyz(tt, velocity=True), rtol=0, atol=1e-9)


def test_time_ut_takes_the_time_in_ut1():
    ut1 = Time(DAYS, format="jd", scale="ut1")
    assert same_bits(suncoord.sun_xyz(ut1, time="ut"), suncoord.sun_xyz(DAYS, time="ut"))
    assert same_bits(suncoord.delta_t(ut1), suncoord.delta_t(DAYS))
    assert same_bits(suncoord.tt_from_ut(ut1), suncoord.tt_from_ut(DAYS))
    # A UTC time within astropy's bundled tables: UT1 from them, then this Delta T.
    utc = Time("2010-06-01T12:00:00", scale="utc")
    # A UTC instant is taken in TT, by astropy's own scales: time="ut" contradicts it.
    with pytest.raises(ValueError, match="contradicts"):
        suncoord.sun_xyz(utc, time="ut")
    # Delta T was 66.07 s at 2010.0 and 66.32 s at 2011.0 (IERS): 66.17 s at 2010.42;
    # astropy's TT - UT1 (IERS-B, daily) agrees
    assert abs(suncoord.delta_t(utc) - 66.17) < 0.05
    tt_minus_ut1 = ((utc.tt.jd1 - utc.ut1.jd1) + (utc.tt.jd2 - utc.ut1.jd2)) * 86400
    # within the 0.1 s this Delta T claims for 1955-2025.
    assert abs(suncoord.delta_t(utc) - tt_minus_ut1) < 0.1


# Instants outside astropy's bundled Earth rotation tables (IERS-B, from 1962): a Time in
# UT1 goes to TT by this module's Delta T, one in TT, TAI, TDB, UTC by astropy's scales,
# neither of which needs the tables.
FAR_FROM_THE_TABLES = ["1850-01-01", "1750-06-15T06:00:00", "2150-01-01"]


@pytest.mark.parametrize("date", FAR_FROM_THE_TABLES)
def test_a_ut1_time_takes_this_delta_t(date):
    t = Time(date, scale="ut1")
    days = t.jd1 + t.jd2
    expected = suncoord.sun_xyz(days, time="ut", velocity=True)
    assert same_bits(suncoord.sun_xyz(t, velocity=True), expected)
    assert same_bits(suncoord.sun_cartesian(t).xyz.to_value(u.AU), expected[:3])
    for time in ("ut", "ut1"):
        assert same_bits(suncoord.sun_xyz(t, time=time, velocity=True), expected)
        assert same_bits(suncoord.sun_cartesian(t, time=time).xyz.to_value(u.AU), expected[:3])


@pytest.mark.parametrize("date", FAR_FROM_THE_TABLES)
@pytest.mark.parametrize("scale", ["tt", "tai", "tdb", "utc"])
def test_a_time_in_tt_tai_tdb_utc_needs_no_tables(date, scale):
    t = Time(date, scale=scale)
    tt = t.tt
    expected = suncoord.sun_xyz(tt.jd1 + tt.jd2)
    # Left out, time is the Time's own scale: UTC is the library's (UT1 before 1960).
    own = expected if scale != "utc" else suncoord.sun_xyz(t.jd1 + t.jd2, time="utc")
    assert same_bits(suncoord.sun_xyz(t), own)
    assert same_bits(suncoord.sun_cartesian(t).xyz.to_value(u.AU), own)
    assert same_bits(suncoord.sun_xyz(t, time="tt"), expected)
    assert same_bits(suncoord.sun_cartesian(t, time="tt").xyz.to_value(u.AU), expected)


@pytest.mark.parametrize("scale, time", [
    ("tt", "ut"), ("tai", "ut1"), ("tdb", "ut"), ("utc", "ut"), ("tcg", "ut"),
    ("ut1", "tt"), ("tt", "utc"), ("tai", "utc"), ("ut1", "utc"),
])
@pytest.mark.parametrize("function", [suncoord.sun_xyz, suncoord.sun_cartesian])
def test_a_time_scale_that_contradicts_the_time(function, scale, time):
    t = Time("1850-01-01", scale=scale)
    with pytest.raises(ValueError) as raised:
        function(t, time=time)
    message = str(raised.value)
    assert "contradicts" in message and repr(scale) in message and repr(time) in message


# Instants of UTC 1960-2030 (from 1960 January 1.0, the first of the table): every 13.7 days, and around each change of TAI - UTC in
# ERFA's table (the leap seconds, and the steps and rates of 1961-1971): the day before's
# noon, 23:59:59, its leap second 23:59:60.5 where it has one, and the next day's 0 h.
def utc_instants():
    days = Time(2436934.5, format="jd", scale="utc") + np.arange(0.0, 25567.0, 13.7) * u.day
    texts = list(days.isot)
    for year, month, _ in erfa.leap_seconds.get()[1:]:
        change = Time(f"{year}-{month:02d}-01T00:00:00", scale="utc")
        before = (change - 0.5 * u.day).isot[:10]
        texts += [f"{before}T12:00:00", f"{before}T23:59:59", change.isot]
    leap_days = [Time(f"{year}-{month:02d}-01", scale="utc") for year, month, _ in
                 erfa.leap_seconds.get() if year >= 1972]
    texts += [f"{(t - 0.5 * u.day).isot[:10]}T23:59:60.5" for t in leap_days[1:]]
    return Time(sorted(texts), format="isot", scale="utc")


erfa = pytest.importorskip("erfa", reason="pyerfa (Debian: python3-erfa) not installed")


@pytest.mark.filterwarnings("ignore:ERFA function:erfa.ErfaWarning")
def test_a_utc_time_goes_through_the_library_s_utc():
    t = utc_instants()
    days = t.jd1 + t.jd2
    expected = suncoord.sun_xyz(days, time="utc", velocity=True)
    assert same_bits(suncoord.sun_xyz(t, velocity=True), expected)
    assert same_bits(suncoord.sun_xyz(t, time="utc", velocity=True), expected)
    assert same_bits(suncoord.sun_cartesian(t).xyz.to_value(u.AU).T, expected[:, :3])


# ERFA calls the years after its release dubious: its table may lack a leap second there.
@pytest.mark.filterwarnings("ignore:ERFA function:erfa.ErfaWarning")
def test_the_library_s_utc_is_astropy_s_within_a_microsecond():
    # TT - UTC at each UTC Julian Day the library is handed, against astropy's Time.tt of
    # the same double (ERFA's utctai and taitt). Both read the same published table of
    # TAI - UTC; the bound, 1 us, leaves room for the arithmetic of the 1961-1971 rate
    # (0.0013 s a day times Julian Days of 2.4e6) and nothing for a missed or misplaced
    # leap second, a step of 1961-1971 (0.05 s at least) or a day of 86401 s counted as
    # one of 86400 (up to 1 s at its end).
    instants = utc_instants()
    days = instants.jd1 + instants.jd2
    t = Time(days, format="jd", scale="utc")
    assert np.array_equal(t.jd1 + t.jd2, days)
    tt = t.tt
    theirs = ((tt.jd1 - t.jd1) + (tt.jd2 - t.jd2)) * 86400.0
    ours = suncoord._suncoord.tt_minus_utc(days)
    assert len(days) > 1900
    worst = np.max(np.abs(ours - theirs))
    assert worst < 1e-6, (worst, Time(days[np.argmax(np.abs(ours - theirs))],
                                       format="jd", scale="utc").isot)
    # The offsets themselves, from the published table (USNO's tai-utc.dat): TAI - UTC =
    # 1.4178180 s + (MJD - 37300) x 0.001296 s from 1960 January 1.0 (MJD 36934), 0.943482
    # s then; 37 s from 2017 January 1. TT - TAI = 32.184 s.
    assert abs(ours[0] - 33.127482) < 1e-6 and abs(ours[-1] - 69.184) < 1e-9


def test_calendar_date_of_a_time_in_its_own_scale():
    t = Time("2025-03-20T12:00:00", scale="tt")
    assert suncoord.calendar_date(t) == (2025, 3, 20.5)


# --- Quantity ----------------------------------------------------------------------------


@pytest.mark.parametrize("quantity, days", [
    (2451545.0 * u.day, 2451545.0),
    (DAYS * u.day, DAYS),
    (2451545.0 * 86400 * u.s, 2451545.0),
    ((2451545.0 / 365.25) * u.year, 2451545.0),
])
def test_a_time_quantity_is_taken_in_days(quantity, days):
    ours = suncoord.sun_xyz(quantity)
    expected = suncoord.sun_xyz(days)
    if quantity.unit == u.day:
        assert same_bits(ours, expected)
    else:
        # One rounding of the unit's conversion: 5e-10 day at most.
        assert np.allclose(ours, expected, rtol=0, atol=1e-11)
    assert np.allclose(suncoord.delta_t(quantity), suncoord.delta_t(days), rtol=0, atol=1e-9)


@pytest.mark.parametrize("quantity, unit", [
    (2451545.0 * u.m, "'m'"), (2451545.0 * u.deg, "'deg'"),
    (2451545.0 * u.dimensionless_unscaled, "''"), (np.array([1.0, 2.0]) * u.AU, "'AU'"),
])
@pytest.mark.parametrize("function", [suncoord.sun_xyz, suncoord.delta_t, suncoord.tt_from_ut,
                                      suncoord.calendar_date, suncoord.sun_cartesian])
def test_another_quantity_is_refused_naming_its_unit(function, quantity, unit):
    with pytest.raises(TypeError) as raised:
        function(quantity)
    assert "Quantity in " + unit in str(raised.value)


# --- masked arrays ---------------------------------------------------------------------


@pytest.mark.parametrize("velocity", [False, True])
def test_masked_dates_give_masked_rows(velocity):
    data = np.array([[2451545.0, 1e6], [2451546.5, 2460000.0]])
    mask = np.array([[False, True], [False, False]])
    jd = np.ma.MaskedArray(data, mask=mask)
    with warnings.catch_warnings():
        # The masked far date is not computed: no warning for it.
        warnings.simplefilter("error")
        result = suncoord.sun_xyz(jd, velocity=velocity)
    assert isinstance(result, np.ma.MaskedArray)
    assert result.shape == (2, 2, 6 if velocity else 3)
    assert (np.ma.getmaskarray(result) == mask[..., None]).all()
    plain = suncoord.sun_xyz(np.where(mask, 2451545.0, data), velocity=velocity)
    assert same_bits(result.data[~mask], plain[~mask])
    for function in (suncoord.delta_t, suncoord.tt_from_ut):
        values = function(jd)
        assert isinstance(values, np.ma.MaskedArray)
        assert (np.ma.getmaskarray(values) == mask).all()
        assert same_bits(values.data[~mask], function(data)[~mask])
    year, month, day = suncoord.calendar_date(jd)
    assert (np.ma.getmaskarray(year) == mask).all() and year[0, 0] == 2000
    assert (np.ma.getmaskarray(day) == mask).all() and day[0, 0] == 1.5


def test_an_unmasked_masked_array_is_computed_whole():
    jd = np.ma.MaskedArray(DAYS)
    result = suncoord.sun_xyz(jd, jobs=2)
    assert same_bits(np.ma.getdata(result), suncoord.sun_xyz(DAYS))
    assert not np.ma.getmaskarray(result).any()


def test_a_masked_time():
    t = Time(DAYS[:4], format="jd", scale="tt")
    t[2] = np.ma.masked
    result = suncoord.sun_xyz(t)
    assert (np.ma.getmaskarray(result)[:, 0] == [False, False, True, False]).all()
    assert same_bits(result.data[[0, 1, 3]], suncoord.sun_xyz(DAYS[[0, 1, 3]]))


def test_masked_strings_still_refused():
    with pytest.raises(TypeError, match="jd"):
        suncoord.sun_xyz(np.ma.MaskedArray(["2451545"]))


# --- sun_cartesian -----------------------------------------------------------------------


@pytest.mark.parametrize("frame", suncoord.frames())
def test_sun_cartesian(frame):
    t = Time(DAYS, format="jd", scale="tt")
    xyz = suncoord.sun_xyz(DAYS, frame=frame, velocity=True)
    position = suncoord.sun_cartesian(t, frame=frame)
    assert isinstance(position, CartesianRepresentation)
    assert position.shape == t.shape and not position.differentials
    assert same_bits(position.xyz.to_value(u.AU).T, xyz[:, :3])
    moving = suncoord.sun_cartesian(DAYS, frame=frame, velocity=True)
    rate = moving.differentials["s"]
    assert isinstance(rate, CartesianDifferential)
    assert same_bits(moving.xyz.to_value(u.AU).T, xyz[:, :3])
    assert same_bits(rate.d_xyz.to_value(u.AU / u.day).T, xyz[:, 3:])
    # The Sun's geocentric speed is about 1.0 degree a day at 1 AU: 30 km/s.
    speed = rate.norm().to_value(u.km / u.s)
    assert (speed > 28.5).all() and (speed < 31.0).all()
    scalar = suncoord.sun_cartesian(t[0], frame=frame)
    assert scalar.shape == () and same_bits(scalar.xyz.to_value(u.AU), xyz[0, :3])


def test_sun_cartesian_takes_the_parameters_of_sun_xyz():
    import inspect
    ours = inspect.signature(suncoord.sun_cartesian).parameters
    theirs = inspect.signature(suncoord.sun_xyz).parameters
    assert [(p.name, p.default) for p in ours.values()] == \
        [(p.name, p.default) for p in theirs.values() if p.name != "out"]
    expected = suncoord.sun_xyz(DAYS, frame="date", time="ut", velocity=True, jobs=2)
    moving = suncoord.sun_cartesian(jd=DAYS, frame="date", time="ut", velocity=True, jobs=2)
    assert same_bits(moving.xyz.to_value(u.AU).T, expected[:, :3])
    assert same_bits(moving.differentials["s"].d_xyz.to_value(u.AU / u.day).T, expected[:, 3:])


@pytest.mark.parametrize("velocity", [False, True])
@pytest.mark.parametrize("dates", ["masked array", "masked Time"])
def test_sun_cartesian_keeps_the_mask(dates, velocity):
    from astropy.utils.masked import Masked
    data = np.array([[2451545.0, 2451546.0, 2451547.5], [1e6, 2460000.0, 2451545.25]])
    mask = np.array([[False, True, False], [True, False, False]])
    if dates == "masked array":
        jd = np.ma.MaskedArray(data, mask=mask)
    else:
        jd = Time(data, format="jd", scale="tt")
        jd[mask] = np.ma.masked
    with warnings.catch_warnings():
        # The masked far date is not computed: no warning for it.
        warnings.simplefilter("error")
        position = suncoord.sun_cartesian(jd, velocity=velocity)
    expected = suncoord.sun_xyz(np.where(mask, 2451545.0, data), velocity=True)
    components = [position.x, position.y, position.z]
    units = [u.AU] * 3
    if velocity:
        rate = position.differentials["s"]
        components += [rate.d_x, rate.d_y, rate.d_z]
        units += [u.AU / u.day] * 3
    for k, (component, unit) in enumerate(zip(components, units)):
        assert isinstance(component, Masked) and isinstance(component, u.Quantity)
        assert (component.mask == mask).all()
        assert same_bits(component.unmasked.to_value(unit)[~mask], expected[..., k][~mask])
    # What follows from them stays masked: the distance.
    assert (position.norm().mask == mask).all()


# --- the nearest astropy frames ----------------------------------------------------------


def near_frames():
    """{frame: (astropy frame, max, rms)} from the table of docs/python.md."""
    text = PYTHON_DOC.read_text(encoding="utf-8")
    rows = re.findall(r"^\| `([a-z0-9-]+)` \| (`[^|]+`) \| ([\d.]+) \| ([\d.]+) \|$", text, re.M)
    return [(frame, astropy_frame, float(largest), float(rms))
            for frame, astropy_frame, largest, rms in rows]


@pytest.fixture(scope="module")
def geometric_sun():
    """The geometric geocentric Sun of astropy's builtin ephemeris (ERFA's epv00), ICRS
    axes, every 7 days from 1800 January 1.0 to 2200 January 1.0 (TT)."""
    start = suncoord.julian_day(1800, 1, 1.0)
    jd = start + np.arange(0.0, suncoord.julian_day(2200, 1, 1.0) - start, 7.0)
    t = Time(jd, format="jd", scale="tt")
    with warnings.catch_warnings():
        # Outside 1900-2100 ERFA flags its own ephemeris as less accurate.
        warnings.simplefilter("ignore")
        sun = (get_body_barycentric("sun", t, ephemeris="builtin") -
               get_body_barycentric("earth", t, ephemeris="builtin"))
    return jd, t, sun


def astropy_vectors(name, t, sun):
    """The geometric Sun in the astropy frame named as in docs/python.md, (n, 3)."""
    gcrs = GCRS(sun, obstime=t)
    direction = ICRS(sun / sun.norm())
    frames = {
        "`GCRS`": lambda: gcrs.cartesian,
        "`FK5(equinox='J2000')`": lambda: direction.transform_to(FK5(equinox="J2000")).cartesian,
        "`GeocentricMeanEcliptic(equinox='J2000')`":
            lambda: gcrs.transform_to(GeocentricMeanEcliptic(equinox="J2000", obstime=t)).cartesian,
        "`FK5(equinox='B1950')`": lambda: direction.transform_to(FK5(equinox="B1950")).cartesian,
        "`FK4NoETerms(equinox='B1950')`":
            lambda: direction.transform_to(FK4NoETerms(equinox="B1950", obstime="B1950")).cartesian,
        "`PrecessedGeocentric(equinox=t)`":
            lambda: gcrs.transform_to(PrecessedGeocentric(equinox=t, obstime=t)).cartesian,
        "`GeocentricMeanEcliptic(equinox=t)`":
            lambda: gcrs.transform_to(GeocentricMeanEcliptic(equinox=t, obstime=t)).cartesian,
    }
    return frames[name]().xyz.value.T


def test_sun_cartesian_names_the_nearest_frames():
    # The frame its docstring names for each of ours (classic and j2000 it names
    # together), the nearest in the table.
    doc = " ".join(suncoord.sun_cartesian.__doc__.split())
    rows = near_frames()
    for frame in (name for name in suncoord.frames() if name not in ("classic", "j2000")):
        nearest = min((largest, name) for ours, name, largest, _ in rows if ours == frame)[1]
        named = nearest.strip("`").replace("'", '"')
        assert f'"{frame}", {named}' in doc, (frame, named)


def test_the_nearest_astropy_frames_as_documented(geometric_sun):
    jd, t, sun = geometric_sun
    rows = near_frames()
    assert {frame for frame, *_ in rows} == set(suncoord.frames())
    assert len(rows) >= 7
    for frame, astropy_frame, largest, rms in rows:
        ours = suncoord.sun_xyz(jd, frame=frame)
        theirs = astropy_vectors(astropy_frame, t, sun)
        angle = np.arctan2(np.linalg.norm(np.cross(ours, theirs), axis=-1),
                           np.einsum("ij,ij->i", ours, theirs)) * ARCSEC
        # The document's figures are these, to the 0.001" it prints.
        assert abs(angle.max() - largest) <= 0.0005 + 1e-9, (frame, astropy_frame, angle.max())
        assert abs(np.sqrt(np.mean(angle**2)) - rms) <= 0.0005 + 1e-9, (frame, astropy_frame)
