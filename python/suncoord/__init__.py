# SPDX-License-Identifier: MIT
"""suncoord: the Sun's geocentric rectangular coordinates from Newcomb's theory.

numpy arrays in and out; the arithmetic is the C++ library's, bit for bit,
and the array routines run on every usable core with the GIL released.

Units: Julian Days in days, positions in astronomical units (AU), velocities
in AU per day (TT). The theory's time is Terrestrial Time (TT); pass
``time="ut"`` for Julian Days in Universal Time (UT1), which are turned into
TT with Delta T first. Every frame is geometric and geocentric: no nutation,
no aberration, no light time.

Accuracy against ERFA's eraEpv00 (docs/accuracy.md), classic frame: at most
0.46" over 1900-2100, 0.62" over 1800-2200, 1.9" over 1600-2400; the
distance within 6e-7, 9.5e-7 and 2.5e-6 AU. Outside 1600-2400 the error is
not known and grows.

Functions: sun_xyz, julian_day, calendar_date, delta_t, tt_from_ut, table,
frames, frame_description.
"""

import numpy as _np

from . import _suncoord

__all__ = [
    "sun_xyz",
    "julian_day",
    "calendar_date",
    "delta_t",
    "tt_from_ut",
    "table",
    "frames",
    "frame_description",
    "__version__",
]

__version__ = _suncoord.__version__


def sun_xyz(jd, frame="classic", time="tt", velocity=False, jobs=None):
    """The Sun's geocentric rectangular coordinates X, Y, Z.

    Parameters
    ----------
    jd : float or array_like of real numbers, any shape
        Julian Days (days), in the time scale ``time``.
    frame : str
        "classic" (the classic table's frame: the mean equator and equinox of
        J2000.0 within about 0.1"), "j2000" (the same), "ecliptic-j2000"
        (the mean ecliptic and equinox of J2000.0), "b1950" (the mean
        equator and equinox of B1950.0) or "date" (the mean equator and
        equinox of the date). See frames() and frame_description().
    time : str
        "tt" (Terrestrial Time, the theory's own) or "ut" (UT1: each Julian
        Day is turned into TT with delta_t first).
    velocity : bool
        Also the rates dX/dt, dY/dt, dZ/dt (AU per day, TT), a symmetric
        difference within 3e-12 AU/day of the theory's exact derivative.
    jobs : int or None
        Threads, the calling one included: None for every usable core, 1 for
        the calling thread alone. The result is the same, bit for bit,
        whatever the number.

    Returns
    -------
    numpy.ndarray of float64, shape ``numpy.shape(jd) + (3,)``, or
    ``+ (6,)`` with velocity: X, Y, Z in AU, then vX, vY, vZ in AU/day.
    x points to the frame's equinox, z to its north pole. A NaN or infinite
    Julian Day gives NaN.

    Raises
    ------
    TypeError
        jd not real numbers (strings, objects, complex, bool); frame or time
        not a str; velocity not a bool; jobs not None or an int.
    ValueError
        An unknown frame or time scale; jobs less than 1; nested sequences of
        uneven lengths for jd.

    Validity: see the package docstring (1600-2400 within 1.9").
    """
    return _suncoord.sun_xyz(jd, frame, time, velocity, jobs)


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
    if array.size and (array.min() < -2**31 or array.max() > 2**31 - 1):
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
    jd : float or array_like of real numbers
        Julian Days (days), any time scale.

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
        jd not real numbers.
    """
    year, month, day = _suncoord.calendar_date(jd)
    return _scalar_or_array(year), _scalar_or_array(month), _scalar_or_array(day)


def delta_t(jd):
    """Delta T = TT - UT1, in seconds.

    Parameters
    ----------
    jd : float or array_like of real numbers
        Julian Days in UT1 (days).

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
        jd not real numbers.
    """
    return _scalar_or_array(_suncoord.delta_t(jd))


def tt_from_ut(jd):
    """Julian Days in TT of instants given in UT1: jd + delta_t(jd) / 86400.

    Parameters
    ----------
    jd : float or array_like of real numbers
        Julian Days in UT1 (days).

    Returns
    -------
    float64 Julian Days in TT (days), jd's shape (a numpy scalar for a scalar
    jd). sun_xyz(jd, time="ut") is sun_xyz(tt_from_ut(jd)).

    Raises
    ------
    TypeError
        jd not real numbers.
    """
    return _scalar_or_array(_suncoord.tt_from_ut(jd))


def frames():
    """The names of the frames sun_xyz takes, classic first: ("classic", "j2000",
    "ecliptic-j2000", "b1950", "date")."""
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
        return str(int(value))
    if isinstance(value, (float, _np.floating)):
        # The shortest text that reads back as the same double.
        return repr(float(value))
    raise TypeError(f"{name} must be a number or a str, not {type(value).__name__}")


def _option(name, value):
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value


def table(year, month, day, lines, step, *, format="table", frame="classic",
          velocity=False, time="tt", jobs=None):
    """The program's table as text: the same bytes as
    ``suncoord [options] YEAR MONTH DAY LINES STEP``.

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
    step : float or str
        Days between lines (0 or negative allowed). Line i is at Julian Day
        JD0 + i * step, JD0 that of the start date (Julian calendar before
        1582 October 15).
    format : str
        "table" (the classic line " %12.1f %10.7f %10.7f %10.7f"), "csv" (a
        header, then jd,x,y,z rows, every number exact) or "json" (JSON Lines,
        exact) - the program's --format.
    frame : str
        As for sun_xyz (the program's --frame).
    velocity : bool
        Add the rates (AU per day), the program's --velocity.
    time : str
        "tt", or "ut": the start date and the Julian Day column are UT and the
        theory is taken at UT + Delta T (the program's --time).
    jobs : int or None
        Threads (None: every usable core); the text is the same for any.

    Returns
    -------
    str of ASCII characters: ``table(...).encode()`` is the program's
    standard output. Julian Days in days, X, Y, Z in AU.

    Raises
    ------
    TypeError
        An answer that is neither a number nor a str; a format, frame or time
        that is no str; velocity not a bool; jobs not None or an int.
    ValueError
        What the program refuses, with its message naming the argument
        (YEAR, MONTH, DAY, LINES, STEP, --format, --frame, --time); jobs
        less than 1.
    MemoryError
        A table too long to hold in memory.
    """
    arguments = []
    arguments.append("--format=" + _option("format", format))
    arguments.append("--frame=" + _option("frame", frame))
    arguments.append("--time=" + _option("time", time))
    if not isinstance(velocity, (bool, _np.bool_)):
        raise TypeError(f"velocity must be True or False, not {type(velocity).__name__}")
    if velocity:
        arguments.append("--velocity")
    arguments.append("--")
    for name, value in (("year", year), ("month", month), ("day", day), ("lines", lines),
                        ("step", step)):
        arguments.append(_answer(name, value))
    return _suncoord.table(arguments, jobs)
