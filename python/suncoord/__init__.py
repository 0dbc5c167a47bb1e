# SPDX-License-Identifier: MIT
"""suncoord: the Sun's geocentric rectangular coordinates from Newcomb's theory.

numpy arrays in and out; the arithmetic is the C++ library's, bit for bit,
and the array routines run on every usable core with the GIL released.
Ctrl-C stops any call within a few milliseconds of work (KeyboardInterrupt,
no thread left running); memory that runs out anywhere is a MemoryError.

Units: Julian Days in days, positions in astronomical units (AU), velocities
in AU per day (TT). The theory's time is Terrestrial Time (TT); pass
``time="ut"`` for Julian Days in Universal Time (UT1), which are turned into
TT with Delta T first. Every frame is geometric and geocentric: no nutation,
no aberration, no light time.

Accuracy against ERFA's eraEpv00 (docs/accuracy.md), classic frame: at most
0.46" over 1900-2100, 0.62" over 1800-2200, 1.9" over 1600-2400; the
distance within 6e-7, 9.5e-7 and 2.5e-6 AU. Outside 1600-2400 the error is
not known and grows.

A Julian Day outside 1800-2200, the span where the theory's error is known,
gives one AccuracyWarning per call, in a text fixed for each frame, with the
first such Julian Day and their number in its attributes first_jd and count
(accuracy_span() gives the span and each frame's figures); the values are
computed all the same. float32 Julian Days, good to 0.25 day, give a
UserWarning.

astropy is optional: when it is installed, sun_xyz, delta_t, tt_from_ut and
calendar_date also take an astropy Time (an instant in its own scale) or a
Quantity of time, and sun_cartesian gives a CartesianRepresentation.
sun_xyz takes numpy.datetime64 instants in UTC; table() also takes dates as
people write them (start=, stop=, lines=, step=: ISO 8601, datetime,
datetime64, a step with a unit or a timedelta), as the program's --start.

Functions: sun_xyz, sun_cartesian, julian_day, calendar_date, delta_t,
tt_from_ut, table, frames, frame_description, accuracy_span.
"""

import datetime as _datetime
import sys as _sys

import numpy as _np

from . import _suncoord

__all__ = [
    "AccuracyWarning",
    "accuracy_span",
    "sun_cartesian",
    "sun_xyz",
    "julian_day",
    "calendar_date",
    "delta_t",
    "tt_from_ut",
    "table",
    "formats",
    "time_scales",
    "frames",
    "frame_description",
    "__version__",
]

__version__ = _suncoord.__version__

AccuracyWarning = _suncoord.AccuracyWarning
AccuracyWarning.__module__ = "suncoord"
# Each warning the module gives sets its own: the first Julian Day outside the span and
# how many there were. One made by hand has these.
AccuracyWarning.first_jd = float("nan")
AccuracyWarning.count = 0


def accuracy_span():
    """The span of dates where the theory's error is known, and each frame's error.

    Returns
    -------
    dict with "name" ("1800-2200"), "first_jd" and "last_jd" (Julian Days of
    1800 January 1.0 and 2200 January 1.0, both within), "first_date" and
    "last_date" (ISO 8601), and "frames": {frame name: {"max_arcsec",
    "rms_arcsec" (the largest and RMS angle against ERFA's eraEpv00 over the
    span, arcsec), "max_velocity" (the largest velocity error, AU/day),
    "reference" (what the frame was compared with)}}, as `make accuracy`
    measures them (docs/accuracy.md). A fresh dict each call.
    """
    return _suncoord.accuracy_span()


def _astropy_class(module, name):
    """The astropy class module.name when astropy has been imported, else None: a value
    can only be one of its objects once its module is loaded."""
    loaded = _sys.modules.get(module)
    return getattr(loaded, name, None) if loaded is not None else None


def _julian_days(name, value, scale, level=3):
    """value as sun_xyz's routines take it, and its mask (None when it has none).

    An astropy Time becomes Julian Days in `scale` ("tt", "ut1" or None for its own
    scale); a Quantity of time, days; a masked array, float64 with NaN where masked.
    Anything else is given back as it is, for the module to take or refuse. A warning
    is attributed to the frame `level` up (3: the caller of the package's function)."""
    if isinstance(value, _np.ma.MaskedArray):
        mask = _np.ma.getmaskarray(value)
        data = _np.ma.getdata(value)
        if data.dtype.kind == "f" and data.dtype.itemsize < 8:
            # The module's own warning, once, before the data become float64.
            _suncoord.warn_single_precision(name, level)
        if data.dtype.kind in "fiu":
            data = _np.where(mask, _np.nan, data.astype(_np.float64))
        return data, (mask if mask.any() else None)
    module = type(value).__module__
    if not module.startswith("astropy."):
        return value, None
    time_class = _astropy_class("astropy.time", "Time")
    if time_class is not None and isinstance(value, time_class):
        if scale is not None and value.scale != scale:
            value = getattr(value, scale)
        # One rounding of the sum: jd1 holds the whole day, jd2 the fraction.
        days = value.jd1 + value.jd2
        mask = _np.asarray(value.mask) if value.masked else None
        if mask is not None and mask.any():
            days = _np.where(mask, _np.nan, days)
        else:
            mask = None
        return days, mask
    quantity_class = _astropy_class("astropy.units", "Quantity")
    if quantity_class is not None and isinstance(value, quantity_class):
        units = _sys.modules["astropy.units"]
        if value.unit.physical_type != "time":
            raise TypeError(f"{name} must be a Julian Day or a time Quantity (days), not a "
                            f"Quantity in {value.unit.to_string()!r}")
        return value.to_value(units.day), None
    return value, None


def _masked(result, mask, rows):
    """result as a masked array when mask is given: masked where mask is, over the
    last axis too when rows (an (..., 3) or (..., 6) result)."""
    if mask is None:
        return result
    if rows:
        mask = _np.broadcast_to(mask[..., None], result.shape)
    return _np.ma.MaskedArray(result, mask=_np.array(mask, dtype=bool))


def _out_array(out, jd, width):
    """out checked against the result of sun_xyz(jd) (its shape + (width,))."""
    if not isinstance(out, _np.ndarray):
        raise TypeError(f"out must be a numpy array, not {type(out).__name__}")
    shape = _np.shape(jd) + (width,)
    if out.dtype != _np.float64:
        raise TypeError(f"out must be a float64 array, not {out.dtype}")
    if out.shape != shape:
        raise ValueError(f"out must have the shape of the result, {shape}, not {out.shape}")
    if not out.flags.writeable:
        raise ValueError("out must be writeable")
    return out


# The scales of an astropy Time that astropy takes to TT by its own definitions, with no
# table of the Earth's rotation.
_TT_SCALES = ("tt", "tai", "tdb", "tcg", "tcb", "utc")


class _Default(str):
    """The default of a name argument: equal to its name, but told apart from the same
    name given by the caller."""


# time= when the caller gives none: TT for Julian Days, a Time's own scale for a Time.
_TT = _Default("tt")


def _scale_name(time):
    """The module's name of the time scale `time` ("ut1" is "ut"); anything else as it
    is, for the module to take or refuse."""
    if isinstance(time, str) and time == "ut1":
        return "ut"
    return time


# The seconds of a datetime64 unit below the minute, as a fraction numerator / denominator.
_SECOND_UNITS = {"s": (1, 1), "ms": (1, 10**3), "us": (1, 10**6), "ns": (1, 10**9),
                 "ps": (1, 10**12), "fs": (1, 10**15), "as": (1, 10**18)}
# The units of a datetime64 of whole minutes.
_MINUTE_UNITS = ("Y", "M", "W", "D", "h", "m")


def _datetime64_parts(name, value):
    """The calendar of a datetime64 array (numpy's proleptic Gregorian one): year,
    month, day, minute of the day, the ticks within the minute and the seconds of a tick
    (a fraction numerator / denominator), int64 arrays of value's shape (the ticks
    Python's ints for attoseconds), and the mask of NaT."""
    unit, multiple = _np.datetime_data(value.dtype)
    if unit == "generic":
        # Only NaT is of no unit.
        value, unit = value.astype("datetime64[m]"), "m"
    nat = _np.isnat(value)
    value = _np.where(nat, _np.zeros((), value.dtype), value)
    if unit in _MINUTE_UNITS:
        value = value.astype("datetime64[m]")
        multiple, (numerator, denominator) = 1, (60, 1)
    else:
        numerator, denominator = _SECOND_UNITS[unit]
    if 60 * denominator // numerator * multiple < 2**63:
        # numpy's casts to a coarser unit round towards the past.
        minutes = value.astype("datetime64[m]")
        ticks = (value - minutes).astype(_np.int64) * multiple
    else:
        # A minute of attoseconds is beyond int64 (numpy cannot cast them): Python's ints.
        split = [divmod(int(count) * multiple, 60 * denominator // numerator)
                 for count in value.astype(_np.int64).ravel()]
        minutes = _np.array([m for m, _ in split], dtype=_np.int64).reshape(
            value.shape).astype("datetime64[m]")
        ticks = _np.array([t for _, t in split], dtype=object).reshape(value.shape)
    days = minutes.astype("datetime64[D]")
    months = days.astype("datetime64[M]")
    years = months.astype("datetime64[Y]").astype(_np.int64)
    return {
        "year": years + 1970,
        "month": months.astype(_np.int64) - years * 12 + 1,
        "day": (days - months.astype("datetime64[D]")).astype(_np.int64) + 1,
        "minute": (minutes - days).astype(_np.int64),
        "ticks": ticks, "numerator": numerator, "denominator": denominator,
    }, nat


def _seconds_of_ticks(parts):
    """The second within the minute of each instant of _datetime64_parts: the double
    nearest ticks * numerator / denominator, as the decimal reader takes its digits."""
    ticks, numerator, denominator = parts["ticks"], parts["numerator"], parts["denominator"]
    if ticks.size == 0 or (int(_np.max(ticks)) * numerator < 2**53 and denominator < 2**53):
        # Both integers exact in float64: one correctly rounded division.
        return (ticks * numerator).astype(_np.float64) / float(denominator)
    # Integers beyond float64's: Python's int division, correctly rounded too.
    return _np.array([int(t) * numerator / denominator for t in ticks.ravel()],
                     dtype=_np.float64).reshape(ticks.shape)


def _utc_julian_days(name, value):
    """The UTC Julian Days of a datetime64 array or scalar (NaN for NaT), as the dated
    form of table() places the same instant (a day ending in a leap second has 86401 s),
    and the mask of a masked array (None when it has none)."""
    mask = None
    if isinstance(value, _np.ma.MaskedArray):
        mask = _np.ma.getmaskarray(value)
        value = _np.where(mask, _np.datetime64("NaT"), _np.ma.getdata(value))
        mask = mask if mask.any() else None
    value = _np.asarray(value)
    parts, nat = _datetime64_parts(name, value)
    seconds = _seconds_of_ticks(parts)
    shape = value.shape
    flat = [_np.ascontiguousarray(parts[key].ravel(), dtype=dtype) for key, dtype in (
        ("year", _np.int64), ("month", _np.int32), ("day", _np.int32),
        ("minute", _np.int32))]
    days = _suncoord.utc_julian_days(*flat, _np.ascontiguousarray(seconds.ravel()))
    days = days.reshape(shape)
    days[nat] = _np.nan
    return days, mask


def _is_datetime64(value):
    return isinstance(value, _np.datetime64) or (
        isinstance(value, _np.ndarray) and value.dtype.kind == "M")


def _instants(name, value, time):
    """The Julian Days of sun_xyz's `value`, their time scale ("tt", "ut" or "utc") and
    their mask. An astropy Time is an instant in its own scale: one in UT1 is taken in UT
    (this module's Delta T takes it to TT), one in UTC in UTC (the library's leap
    seconds take it to TT; with time="tt", astropy's t.tt instead), one in TT, TAI, TDB,
    TCG or TCB is turned into TT by astropy; a `time` that names another scale is a
    ValueError. A datetime64 is UTC, as astropy takes it: time "tt" or "ut" is a
    ValueError."""
    scale = _scale_name(time)
    if _is_datetime64(value):
        if time is not _TT and scale != "utc":
            raise ValueError(
                f"time={time!r} contradicts a datetime64, which is taken in UTC (as astropy "
                f"takes it): leave time out for a datetime64, or give time='utc'")
        days, mask = _utc_julian_days(name, value)
        return days, "utc", mask
    time_class = _astropy_class("astropy.time", "Time")
    if (time_class is None or not isinstance(value, time_class)
            or scale not in ("tt", "ut", "utc")):
        days, mask = _julian_days(name, value, "ut1" if scale == "ut" else "tt", 4)
        return days, scale, mask
    own = ("ut" if value.scale == "ut1" else "utc" if value.scale == "utc"
           else "tt" if value.scale in _TT_SCALES else None)
    if own == "utc" and time is not _TT and scale == "tt":
        # Asked for in TT: astropy's own TT of it, as for TAI or TDB.
        own = "tt"
    if time is not _TT and own is not None and own != scale:
        raise ValueError(
            f"time={time!r} contradicts the scale of the Time, {value.scale!r}, which is "
            f"taken in {own.upper()}: leave time out for a Time, or give time={own!r}")
    if own is None:
        # A scale of no instant (local): astropy's own conversion says what it can.
        own = scale
    days, mask = _julian_days(name, value, {"ut": "ut1"}.get(own, own), 4)
    return days, own, mask


def sun_xyz(jd, frame="classic", time=_TT, velocity=False, jobs=None, out=None):
    """The Sun's geocentric rectangular coordinates X, Y, Z.

    Parameters
    ----------
    jd : float, array_like of real numbers (any shape), astropy Time, Quantity or datetime64
        Julian Days (days), in the time scale ``time``. An astropy Time is an
        instant in its own scale: one in UT1 goes to TT through this module's
        Delta T, as for ``time="ut"``; one in UTC through the library's UTC,
        as for ``time="utc"`` (its ``jd1 + jd2`` in UTC; with ``time="tt"``,
        astropy's ``t.tt``); one in TT, TAI, TDB, TCG or TCB is turned into
        TT by astropy (``jd1 + jd2`` of ``t.tt``), which needs no Earth
        rotation tables for these. A numpy.datetime64 (array or scalar, any
        unit) is an instant of UTC, as astropy takes it: its UTC Julian Day
        as table()'s dated form places it (NaT gives NaN); ``time`` then
        left out or "utc", "tt" or "ut" being a ValueError. A Quantity of time is taken in
        days; any other Quantity is a TypeError. A masked array (or a masked
        Time) gives a masked result: the rows of masked dates masked, and not
        computed. float32 (or float16) Julian Days, good only to 0.25 day,
        give a UserWarning, once.
    frame : str
        "classic" (the classic table's frame: the mean equator and equinox of
        J2000.0 within about 0.1"), "j2000" (the same), "ecliptic-j2000"
        (the mean ecliptic and equinox of J2000.0), "b1950" (the mean
        equator and equinox of B1950.0), "date" (the mean equator and
        equinox of the date) or "ecliptic-date" (the mean ecliptic and
        equinox of the date). See frames() and frame_description().
    time : str
        "tt" (Terrestrial Time, the theory's own), "ut" (UT1, also spelt
        "ut1": each Julian Day is turned into TT with delta_t first) or "utc"
        (Julian Days in UTC, turned into TT by the library's table of leap
        seconds; UT1 before 1960). Left
        out, a Time is taken in its own scale; one given that contradicts
        the Time's is a ValueError.
    velocity : bool
        Also the rates dX/dt, dY/dt, dZ/dt (AU per day, TT): the time
        derivative of the theory's own series and rotations, computed with
        the position (whose values are the same either way).
    jobs : int or None
        Threads, the calling one included: None or -1 for every usable core,
        -2 for all but one (and so on, as joblib), 1 for the calling thread
        alone. The result is the same, bit for bit, whatever the number.
    out : numpy.ndarray, optional
        A float64 array of the result's shape, C- or Fortran-ordered, that
        receives the result and is returned. It may share memory with jd:
        the Julian Days are then copied first, as numpy's functions do.

    Returns
    -------
    numpy.ndarray of float64, shape ``numpy.shape(jd) + (3,)``, or
    ``+ (6,)`` with velocity: X, Y, Z in AU, then vX, vY, vZ in AU/day.
    x points to the frame's equinox, z to its north pole. A NaN or infinite
    Julian Day gives NaN, and so does one 1e5 Julian centuries (3.65e9
    days) or more from JD 2415020.0 in TT (from JD 3654915020.0 on, and
    from JD -3650084980.0 back), in every frame and for the velocity too,
    where the radius 10**log10(R) may leave the float64 range. Long before it the results stop meaning anything, sooner
    in some frames than in others: in the classic frame the vector's
    length is no longer the Sun's distance some thousands of years from
    the present, while the frame of date keeps it further out;
    docs/formats.md states where each frame's results stop meaning
    anything.

    Warns
    -----
    AccuracyWarning
        Once, for Julian Days outside 1800-2200 (NaN passed over), where
        the theory's error is known. Its text is fixed for a frame, so that
        Python's filters show it once for a line of code; its attributes
        ``first_jd`` (the first such Julian Day) and ``count`` (how many)
        name the dates.
    UserWarning
        Once, for Julian Days given in float32 or float16.

    Raises
    ------
    TypeError
        jd not real numbers (strings, objects, complex, bool) or a Quantity
        of no time unit; frame or time not a str; velocity not a bool; jobs
        not None or an int; out not a float64 array.
    ValueError
        An unknown frame or time scale, or one that contradicts the Time's
        or a datetime64's;
        jobs 0; nested sequences of uneven lengths for jd; out of another
        shape, or read-only.

    Validity: see the package docstring (1600-2400 within 1.9").
    """
    if type(jd) is float and out is None:
        return _suncoord.sun_xyz(jd, frame, _scale_name(time), velocity, jobs)
    jd, time, mask = _instants("jd", jd, time)
    if out is None:
        result = _suncoord.sun_xyz(jd, frame, time, velocity, jobs)
    else:
        _out_array(out, jd, 6 if velocity is True or velocity is _np.True_ else 3)
        if out.flags.c_contiguous and out.flags.aligned:
            result = _suncoord.sun_xyz(jd, frame, time, velocity, jobs, out)
        else:
            out[...] = _suncoord.sun_xyz(jd, frame, time, velocity, jobs)
            result = out
    return _masked(result, mask, True)


def sun_cartesian(jd, frame="classic", time=_TT, velocity=False, jobs=None):
    """The Sun's geocentric position as an astropy CartesianRepresentation.

    Parameters
    ----------
    jd : astropy Time, Julian Days (float or array_like), Quantity or datetime64
        The instants, as for sun_xyz: a Time in its own scale, a datetime64
        in UTC, Julian Days in the scale ``time``.
    frame : str
        As for sun_xyz. The nearest astropy frames (docs/python.md gives how
        near): "classic" and "j2000", the axes of GCRS and ICRS (within the
        frame bias, 0.02"); "ecliptic-j2000",
        GeocentricMeanEcliptic(equinox="J2000"); "b1950",
        FK5(equinox="B1950"); "date", PrecessedGeocentric(equinox=t);
        "ecliptic-date", GeocentricMeanEcliptic(equinox=t).
        All geometric: no aberration, no light time.
    time : str
        As for sun_xyz: "tt", "ut" (or "ut1") or "utc"; left out, a Time is
        taken in its own scale, a datetime64 in UTC.
    velocity : bool
        Attach the rates as a CartesianDifferential (AU/day), under "s".
    jobs : int or None
        As for sun_xyz.

    Returns
    -------
    astropy.coordinates.CartesianRepresentation of jd's shape, in AU. For
    masked dates (a masked array or Time) its components are masked
    Quantity (astropy's Masked), masked where the dates are.

    Warns
    -----
    As sun_xyz.

    Raises
    ------
    ImportError
        astropy is not installed.
    TypeError, ValueError
        As sun_xyz.
    """
    from astropy import units
    from astropy.coordinates import CartesianDifferential, CartesianRepresentation

    days, time, mask = _instants("jd", jd, time)
    xyz = _suncoord.sun_xyz(days, frame, time, velocity, jobs)

    def component(k, unit):
        value = units.Quantity(xyz[..., k], unit, copy=False)
        if mask is None:
            return value
        from astropy.utils.masked import Masked
        return Masked(value, mask=mask)

    position = CartesianRepresentation(component(0, units.AU), component(1, units.AU),
                                       component(2, units.AU), copy=False)
    if xyz.shape[-1] == 6:
        rate = units.AU / units.day
        position = position.with_differentials(
            CartesianDifferential(component(3, rate), component(4, rate), component(5, rate),
                                  copy=False))
    return position


def _real_array(name, value):
    array = _np.asarray(value)
    if array.dtype.kind not in "fiu":
        raise TypeError(f"{name} must be real numbers (float or int), got an array of dtype "
                        f"{array.dtype}")
    return array


def _int32_array(name, value):
    array = _np.asarray(value)
    if array.dtype.kind not in "iu":
        raise TypeError(f"{name} must be integers, got an array of dtype {array.dtype}")
    if (array.size and not _np.can_cast(array.dtype, _np.int32)
            and (array.min() < -2**31 or array.max() > 2**31 - 1)):
        raise ValueError(f"{name} must lie within -2147483648 .. 2147483647")
    return array


def _scalar_or_array(array):
    return array[()] if array.ndim == 0 else array


def julian_day(year, month, day):
    """The Julian Day of calendar dates.

    Parameters
    ----------
    year : int or array_like of int
        Astronomical numbering: 0 is 1 BC, -1 is 2 BC (int32 range).
    month : int or array_like of int
        1 = January ... 12 = December. No range check, as the classical
        formula: 0 is December of the year before, 13 January of the next.
    day : float or array_like of float
        Day of the month with its fraction: 1.0 is 0 h of the first, 1.5 its
        noon.

    The three are broadcast together. The Julian calendar before 1582
    October 15.0, the Gregorian from then on.

    Returns
    -------
    float64 Julian Days (days), a numpy scalar for scalar arguments, in the
    time scale of the dates given (TT for the Sun's position, UT for a civil
    date). A NaN day gives NaN.

    Raises
    ------
    TypeError
        year or month not integers, day not real numbers.
    ValueError
        year or month outside the int32 range; shapes that do not broadcast.
    """
    y = _int32_array("year", year)
    m = _int32_array("month", month)
    d = _real_array("day", day)
    try:
        shape = _np.broadcast_shapes(y.shape, m.shape, d.shape)
    except ValueError:
        raise ValueError(f"year, month, day: shapes {_np.shape(y)}, {_np.shape(m)}, "
                         f"{_np.shape(d)} do not broadcast together") from None
    result = _np.empty(shape, dtype=_np.float64)
    # Broadcast and converted a piece at a time: no full-size copies, and
    # Ctrl-C is seen between pieces as within them.
    pieces = _np.nditer(
        [y, m, d, result], flags=["external_loop", "buffered", "zerosize_ok"],
        op_flags=[["readonly"], ["readonly"], ["readonly"], ["writeonly"]],
        op_dtypes=[_np.int32, _np.int32, _np.float64, _np.float64], casting="unsafe",
        buffersize=1 << 16)
    with pieces:
        for y_piece, m_piece, d_piece, out in pieces:
            _suncoord.julian_day(y_piece, m_piece, d_piece, out)
    return _scalar_or_array(result)


def calendar_date(jd):
    """The calendar dates of Julian Days.

    Parameters
    ----------
    jd : float or array_like of real numbers, astropy Time or Quantity
        Julian Days (days), any time scale; a Time in its own scale, a
        Quantity of time in days. A masked array or Time gives masked
        results.

    Returns
    -------
    (year, month, day) : arrays of jd's shape (int64, int64, float64), numpy
    scalars for a scalar jd: the astronomical year (0 is 1 BC), the month
    1..12 and the day of the month with its fraction (at least 1.0). The
    Julian calendar while jd + 0.5 < 2299161.0, the Gregorian after.
    A NaN or infinite jd (or one whose year is outside the int32 range)
    gives year 0, month 0 and a NaN day.

    Raises
    ------
    TypeError
        jd not real numbers, or a Quantity of no time unit.
    """
    jd, mask = _julian_days("jd", jd, None)
    year, month, day = _suncoord.calendar_date(jd)
    return (_masked(_scalar_or_array(year), mask, False),
            _masked(_scalar_or_array(month), mask, False),
            _masked(_scalar_or_array(day), mask, False))


def delta_t(jd):
    """Delta T = TT - UT1, in seconds.

    Parameters
    ----------
    jd : float or array_like of real numbers, astropy Time or Quantity
        Julian Days in UT1 (days); a Time in another scale is turned into
        UT1 by astropy (which needs its Earth rotation tables for UTC); a
        Quantity of time in days. A masked array or Time gives a masked
        result.

    Returns
    -------
    float64 seconds of time, jd's shape (a numpy scalar for a scalar jd);
    NaN for NaN, +inf for an infinite Julian Day.

    Validity: Morrison & Stephenson and the Espenak & Meeus polynomials before
    1620, the yearly values of The Astronomical Almanac and IERS 1620-2025,
    a forecast after. One standard error: 636 s at -1000, 265 s at 0, 54 s at
    1000, 5 s at 1700, 1 s at 1800, 0.1 s at 1900, well under 0.1 s
    1955-2025; seconds within years and minutes within centuries after 2025.

    Raises
    ------
    TypeError
        jd not real numbers, or a Quantity of no time unit.
    """
    jd, mask = _julian_days("jd", jd, "ut1")
    return _masked(_scalar_or_array(_suncoord.delta_t(jd)), mask, False)


def tt_from_ut(jd):
    """Julian Days in TT of instants given in UT1: jd + delta_t(jd) / 86400.

    Parameters
    ----------
    jd : float or array_like of real numbers, astropy Time or Quantity
        Julian Days in UT1 (days); a Time in another scale is turned into
        UT1 by astropy (which needs its Earth rotation tables for UTC); a
        Quantity of time in days. A masked array or Time gives a masked
        result.

    Returns
    -------
    float64 Julian Days in TT (days), jd's shape (a numpy scalar for a scalar
    jd). sun_xyz(jd, time="ut") is sun_xyz(tt_from_ut(jd)).

    Raises
    ------
    TypeError
        jd not real numbers, or a Quantity of no time unit.
    """
    jd, mask = _julian_days("jd", jd, "ut1")
    return _masked(_scalar_or_array(_suncoord.tt_from_ut(jd)), mask, False)


def frames():
    """The names of the frames sun_xyz takes, classic first: ("classic", "j2000",
    "ecliptic-j2000", "b1950", "date", "ecliptic-date")."""
    return _suncoord.frames()


def frame_description(frame):
    """One line saying what the axes of the frame named ``frame`` are.

    Raises TypeError for a frame that is not a str, ValueError for an unknown
    name."""
    return _suncoord.frame_description(frame)


def _answer(name, value):
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name} must be a number or a str, not bool")
    if isinstance(value, (int, _np.integer)):
        return int(value)
    if isinstance(value, (float, _np.floating)):
        return float(value)
    raise TypeError(f"{name} must be a number or a str, not {type(value).__name__}")


def _option(name, value):
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value


def formats():
    """The names of the formats of table(), the default first:
    ("table", "csv", "json", "ecsv")."""
    return _suncoord.formats()


def time_scales():
    """The names of the time scales of sun_xyz() and table(), the default first:
    ("tt", "ut", "utc")."""
    return _suncoord.time_scales()


def _iso_year(year):
    """A year as the ISO 8601 reader takes it: four digits, or signed beyond 0 .. 9999."""
    if 0 <= year <= 9999:
        return f"{year:04d}"
    return f"{'+' if year > 0 else '-'}{abs(year):04d}"


def _instant_text(name, value):
    """An instant of the dated form as the program's text: a str as it is; a
    datetime.datetime to the microsecond, an aware one turned into UTC and marked Z; a
    datetime.date at 0 h; a numpy.datetime64 in UTC (Z), to its unit's last digit."""
    if isinstance(value, str):
        return value
    if isinstance(value, _datetime.datetime):
        zulu = value.utcoffset() is not None
        if zulu:
            value = value.astimezone(_datetime.timezone.utc)
        text = (f"{_iso_year(value.year)}-{value.month:02d}-{value.day:02d}T"
                f"{value.hour:02d}:{value.minute:02d}:{value.second:02d}")
        if value.microsecond:
            text += f".{value.microsecond:06d}"
        return text + ("Z" if zulu else "")
    if isinstance(value, _datetime.date):
        return f"{_iso_year(value.year)}-{value.month:02d}-{value.day:02d}"
    if isinstance(value, _np.datetime64):
        if _np.isnat(value):
            raise ValueError(f"table: {name} is NaT, which is no instant")
        parts, _ = _datetime64_parts(name, _np.asarray(value))
        ticks, numerator, denominator = (int(parts["ticks"]), parts["numerator"],
                                         parts["denominator"])
        # denominator is a power of ten: the seconds' digits, exactly.
        digits = len(str(denominator)) - 1
        whole, fraction = divmod(ticks * numerator, denominator)
        seconds = f"{whole:02d}" + (f".{fraction:0{digits}d}" if digits else "")
        minute = int(parts["minute"])
        return (f"{_iso_year(int(parts['year']))}-{int(parts['month']):02d}-"
                f"{int(parts['day']):02d}T{minute // 60:02d}:{minute % 60:02d}:{seconds}Z")
    raise TypeError(f"{name} must be a str, a datetime.datetime or a numpy.datetime64, "
                    f"not {type(value).__name__}")


# The seconds of a numpy.timedelta64 unit, as a fraction; years and months have no
# fixed length.
_STEP_UNITS = {"W": (604800, 1), "D": (86400, 1), "h": (3600, 1), "m": (60, 1),
               **_SECOND_UNITS}


def _step_text(value):
    """The step of the dated form as the program's text: a str as it is (a number with a
    unit d, h, min or s, or days); a number of days, or a timedelta, as the shortest
    decimal of the double nearest its days."""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError("step must be a str, a number of days or a timedelta, not bool")
    if isinstance(value, _datetime.timedelta):
        # Whole microseconds: Python's int division rounds to the nearest double once.
        microseconds = (value.days * 86400 + value.seconds) * 10**6 + value.microseconds
        return repr(microseconds / (86400 * 10**6))
    if isinstance(value, _np.timedelta64):
        if _np.isnat(value):
            raise ValueError("table: step is NaT, which is no duration")
        unit, multiple = _np.datetime_data(value.dtype)
        if unit not in _STEP_UNITS:
            raise ValueError(f"table: step is a timedelta64 in {unit!r}, of no fixed length "
                             f"in days")
        numerator, denominator = _STEP_UNITS[unit]
        count = int(value.astype(_np.int64)) * multiple
        return repr(count * numerator / (denominator * 86400))
    if isinstance(value, (int, _np.integer)):
        return str(int(value))
    if isinstance(value, (float, _np.floating)):
        return repr(float(value))
    raise TypeError(f"step must be a str, a number of days or a timedelta, "
                    f"not {type(value).__name__}")


def _lines_text(value):
    """The lines of the dated form as the program's text: a str as it is, a number as
    Python writes it (the parser refuses any but a whole one)."""
    return str(_answer("lines", value))


def _dated_table(start, stop, lines, step, format, frame, velocity, time, date_column,
                 jobs):
    """table() in the dated form: each value as the program's text, read by its
    parser."""
    texts = (None if start is None else _instant_text("start", start),
             None if stop is None else _instant_text("stop", stop),
             None if lines is None else _lines_text(lines),
             None if step is None else _step_text(step),
             None if time is _TT else time)
    return _suncoord.dated_table(*texts, format, frame, velocity, date_column, jobs)


def table(year=None, month=None, day=None, lines=None, step=None, *, start=None,
          stop=None, format="table", frame="classic", velocity=False, time=_TT,
          date_column=False, jobs=None):
    """The program's table as text: the same bytes as
    ``suncoord [options] YEAR MONTH DAY LINES STEP``, or, given ``start``, as
    ``suncoord --start=... --stop=... | --lines=... [--step=...] [options]``.

    Either the five answers (year, month, day, lines, step), or the dated form:
    ``start`` with ``stop`` or ``lines`` (not both), and ``step`` (1 day when left
    out); with ``stop`` the lines run from start up to and including stop, the step
    positive.

    Parameters
    ----------
    year : int or str
        Start year, -32768 .. 32767 (astronomical: 0 is 1 BC).
    month : int or str
        Start month (1 for January to 12 for December).
    day : float or str
        Start day of the month with its fraction (1.5: noon of the first); a
        float is written as the shortest decimal that reads back to it, a str
        is taken as the program takes it ("1.5d0" included).
    lines : int or str
        Number of lines, 0 .. 2147483647.
    step : float or str, or in the dated form also datetime.timedelta or numpy.timedelta64
        Days between lines (0 or negative allowed). Line i is at Julian Day
        JD0 + i * step, JD0 that of the start date (Julian calendar before
        1582 October 15). In the dated form a str may carry a unit, d, h,
        min or s ("10min", "1h", "0.5d"; a bare number is days), as the
        program's --step; a number is days; a timedelta (or a
        timedelta64 in weeks down to attoseconds) becomes the double
        nearest its days, the same double as the program's "10min" for
        ten minutes.
    start, stop : str, datetime.datetime, datetime.date or numpy.datetime64
        The dated form's first instant and, optionally, its last (the
        program's --start and --stop; the proleptic Gregorian calendar). A
        str is ISO 8601 as the program reads it ("2025-03-20T09:01:25Z",
        "-0500-03-01", a trailing Z for UTC). An aware datetime is turned
        into UTC (the table is then in UTC; time "tt" or "ut" refuses it,
        as the program refuses a Z); a naive one, or a date (0 h), is in
        the scale ``time``; microseconds are kept. A datetime64 of any unit
        is UTC, as astropy takes it, to its last digit.
    format : str
        "table" (the classic line " %12.1f %10.7f %10.7f %10.7f"), "csv" (a
        header, then jd,x,y,z rows, every number exact), "json" (JSON Lines,
        exact) or "ecsv" (the CSV after an ECSV header of units and metadata)
        - the program's --format; formats() lists them.
    frame : str
        As for sun_xyz (the program's --frame).
    velocity : bool
        Add the rates (AU per day), the program's --velocity.
    time : str
        "tt", "ut" (also spelt "ut1"): the start date and the Julian Day
        column are UT and the theory is taken at UT + Delta T, or "utc": they
        are UTC, the theory taken at UTC + leap seconds + 32.184 s (the
        program's --time). Left out: "tt", or in the dated form "utc" when
        start or stop is UTC (a Z, an aware datetime, a datetime64).
    date_column : bool
        Add the instant of each line in ISO 8601 to the millisecond in the
        table's scale (date_tt, date_ut or date_utc) after the Julian Day:
        the program's --date-column; refused with format "table".
    jobs : int or None
        Threads (None or -1: every usable core, -2 all but one); the text is
        the same for any.

    Returns
    -------
    str of ASCII characters: ``table(...).encode()`` is the program's
    standard output. Julian Days in days, X, Y, Z in AU.

    Warns
    -----
    AccuracyWarning
        When a line's Julian Day is outside 1800-2200, the program's warning
        (which ``--quiet`` takes away there).

    Raises
    ------
    TypeError
        An answer that is neither a number nor a str; a format, frame or time
        that is no str; velocity or date_column not a bool; jobs not None or
        an int.
    ValueError
        What the program refuses, with its message naming the argument
        (year, month, day, lines, step, start, stop, format, frame, time)
        where the program names its option: "invalid month '13': an integer
        from 1 to 12 is needed", "stop is before start"; jobs 0; both forms
        at once, or neither.
    MemoryError
        A table too long to hold in memory.
    """
    format, frame = _option("format", format), _option("frame", frame)
    if time is not _TT:
        time = _option("time", _scale_name(time))
    for name, flag in (("velocity", velocity), ("date_column", date_column)):
        if not isinstance(flag, (bool, _np.bool_)):
            raise TypeError(f"{name} must be True or False, not {type(flag).__name__}")
    answers = {"year": year, "month": month, "day": day}
    if start is not None or stop is not None or all(v is None for v in answers.values()):
        given = [name for name, value in answers.items() if value is not None]
        if given:
            raise ValueError(f"table: start and the answers {', '.join(given)} are both "
                             f"given")
        return _dated_table(start, stop, lines, step, format, frame, bool(velocity), time,
                            bool(date_column), jobs)
    missing = [name for name, value in (*answers.items(), ("lines", lines), ("step", step))
               if value is None]
    if missing:
        raise TypeError(f"table() lacks {', '.join(missing)}: the answers year, month, day, "
                        f"lines, step are five (or start= for the dated form)")
    answers = [_answer(name, value) for name, value in (
        ("year", year), ("month", month), ("day", day), ("lines", lines), ("step", step))]
    return _suncoord.table(*answers, format, frame, bool(velocity), str(time),
                           bool(date_column), jobs)
