# SPDX-License-Identifier: MIT
"""The conventions of numpy and joblib users: out= written in place, also over the Julian
Days it is given; jobs=-1 and -2; AccuracyWarning outside the span, in a text fixed for a
frame, with the program's first Julian Day; float32 dates warned of; the span and each
frame's figures from the library, as docs/accuracy.md measures them."""

import locale
import re
import subprocess
import warnings
from pathlib import Path

import numpy as np
import pytest

import suncoord
from conftest import same_bits

ACCURACY = Path(__file__).resolve().parents[2] / "docs" / "accuracy.md"
# 1800 January 1.0 and 2200 January 1.0 (Gregorian) as Julian Days.
FIRST = 2378496.5
LAST = 2524593.5
# Within the span: 1900-2100, quarter days.
DAYS = 2415020.5 + np.arange(0.0, 73000.0, 9.25)


# --- out= --------------------------------------------------------------------------


@pytest.mark.parametrize("order", ["C", "F"])
@pytest.mark.parametrize("velocity", [False, True])
@pytest.mark.parametrize("shape", [(len(DAYS),), (10, len(DAYS) // 10)])
def test_out_receives_the_result_in_place(order, velocity, shape):
    jd = DAYS[:int(np.prod(shape))].reshape(shape)
    width = 6 if velocity else 3
    expected = suncoord.sun_xyz(jd, velocity=velocity, jobs=3)
    out = np.full(shape + (width,), -7.0, order=order)
    address = out.__array_interface__["data"][0]
    result = suncoord.sun_xyz(jd, velocity=velocity, jobs=3, out=out)
    assert result is out
    assert out.__array_interface__["data"][0] == address
    assert out.flags.f_contiguous == (order == "F") or out.ndim == 1
    assert same_bits(out, expected)


def test_out_for_a_scalar_and_for_a_view():
    out = np.zeros(3)
    assert suncoord.sun_xyz(2451545.0, out=out) is out
    assert same_bits(out, suncoord.sun_xyz(2451545.0))
    # A view into a bigger array: written through, the rest untouched.
    big = np.zeros((5, 8))
    view = big[1:4, 2:5]
    result = suncoord.sun_xyz(DAYS[:3], out=view)
    assert result is view and np.shares_memory(result, big)
    assert same_bits(big[1:4, 2:5], suncoord.sun_xyz(DAYS[:3]))
    assert not big[0].any() and not big[4].any() and not big[:, :2].any()
    assert not big[:, 5:].any()


def overlapping(case, shape, width, order):
    """(jd, out) for sun_xyz that share memory as `case` says: jd of `shape`, out of
    shape + (width,), both views of one buffer."""
    n = int(np.prod(shape))
    size = n * width
    buffer = np.full(size + 2 * n, -7.0)
    if case == "jd at the start of out":          # the whole of jd within out
        out, jd = buffer[:size], buffer[:n]
    elif case == "jd at the end of out":
        out, jd = buffer[:size], buffer[size - n:size]
    elif case == "jd shifted by one":             # rows begin within a date
        out, jd = buffer[:size], buffer[1:n + 1]
    elif case == "jd half before out":            # in part
        out, jd = buffer[n // 2:n // 2 + size], buffer[:n]
    elif case == "jd half after out":
        out, jd = buffer[:size], buffer[size - n // 2:size - n // 2 + n]
    elif case == "jd a column of out":            # strided
        out = buffer[:size]
        jd = out.reshape(shape + (width,), order=order)[..., 1]
    out = out.reshape(shape + (width,), order=order)
    return jd.reshape(shape) if jd.ndim == 1 else jd, out


OVERLAPS = ["jd at the start of out", "jd at the end of out", "jd shifted by one",
            "jd half before out", "jd half after out", "jd a column of out"]


@pytest.mark.parametrize("jobs", [1, 2, 7])
@pytest.mark.parametrize("velocity, shape, order", [
    (False, (30000,), "C"), (True, (4001,), "C"), (False, (60, 70), "C"),
    (False, (5000,), "F"), (True, (30, 40), "F"),
])
@pytest.mark.parametrize("case", OVERLAPS)
def test_out_over_the_julian_days(case, velocity, shape, order, jobs):
    # numpy's functions copy an input that overlaps their output: so does sun_xyz.
    width = 6 if velocity else 3
    jd, out = overlapping(case, shape, width, order)
    assert np.shares_memory(jd, out)
    jd[...] = np.linspace(2451545.0, 2451545.0 + 73000.0, jd.size).reshape(shape)
    expected = suncoord.sun_xyz(jd.copy(), velocity=velocity, jobs=1)
    result = suncoord.sun_xyz(jd, velocity=velocity, jobs=jobs, out=out)
    assert result is out
    assert same_bits(out, expected)


@pytest.mark.parametrize("jobs", [1, 2, 7])
def test_out_over_the_julian_days_of_the_report(jobs):
    # 1000 dates written into the buffer that then receives their rows.
    b = np.empty((1000, 3))
    f = b.reshape(-1)
    f[:1000] = np.linspace(2451545, 2452545, 1000)
    r = suncoord.sun_xyz(f[:1000], out=b, jobs=jobs)
    assert same_bits(r, suncoord.sun_xyz(np.linspace(2451545, 2452545, 1000)))


@pytest.mark.parametrize("out, exception, words", [
    (np.zeros((4, 3), dtype=np.float32), TypeError, ["out", "float64", "float32"]),
    (np.zeros((4, 6)), ValueError, ["out", "(4, 3)", "(4, 6)"]),
    (np.zeros((3, 4)), ValueError, ["out", "shape"]),
    ([[0.0] * 3] * 4, TypeError, ["out", "list"]),
])
def test_out_refused(out, exception, words):
    with pytest.raises(exception) as raised:
        suncoord.sun_xyz(DAYS[:4], out=out)
    for word in words:
        assert word in str(raised.value)


def test_out_read_only_refused():
    out = np.zeros((4, 3))
    out.flags.writeable = False
    with pytest.raises(ValueError, match="writeable"):
        suncoord.sun_xyz(DAYS[:4], out=out)


# --- jobs ----------------------------------------------------------------------------


@pytest.mark.parametrize("jobs", [-1, -2, -3, np.int64(-2), -10**6, -2**70, np.int32(2)])
def test_negative_jobs_as_joblib(jobs):
    expected = suncoord.sun_xyz(DAYS, velocity=True, jobs=1)
    assert same_bits(suncoord.sun_xyz(DAYS, velocity=True, jobs=jobs), expected)
    assert suncoord.table(2000, 1, 1.5, 30, 0.5, jobs=jobs) == \
        suncoord.table(2000, 1, 1.5, 30, 0.5, jobs=1)


# --- AccuracyWarning ---------------------------------------------------------------


def test_the_warning_class():
    assert issubclass(suncoord.AccuracyWarning, UserWarning)
    assert suncoord.AccuracyWarning.__module__ == "suncoord"
    assert "AccuracyWarning" in suncoord.__all__


@pytest.mark.parametrize("jd", [
    FIRST, LAST, 2451545.0, np.array([FIRST, LAST]), [2451545.0, np.nan],
    np.full((3, 4), 2451545.25), np.array([], dtype=np.float64),
])
def test_no_warning_within_the_span(jd):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        suncoord.sun_xyz(jd)
        suncoord.sun_xyz(jd, frame="date", velocity=True, time="ut")


def program_warning(program, args):
    """The program's standard error for args."""
    run = subprocess.run([program] + args, capture_output=True, text=True, check=True)
    return run.stderr


# (jd as given, frame, the Julian Day the warning names)
WARNED = [
    (np.nextafter(LAST, np.inf), "classic", np.nextafter(LAST, np.inf)),
    (np.nextafter(FIRST, -np.inf), "j2000", np.nextafter(FIRST, -np.inf)),
    (np.array([2451545.0, np.nan, 1e6, 3e6]), "b1950", 1e6),
    (np.array([[2451545.0, 2451546.0], [3e6, 1e6]]), "date", 3e6),
    (np.array([2451545.0, 1e308, np.inf]), "ecliptic-j2000", 1e308),
    (-1000000.0, "classic", -1000000.0),
]


def assert_the_programs_warning(warning, stderr, frame, ending=""):
    """warning, an AccuracyWarning, against the program's standard error for the same
    first Julian Day and frame: the Julian Day its attribute, the span and the frame's
    figure in the same words."""
    m = re.fullmatch(r'suncoord: warning: JD (\S+) \([^)]*\) is outside (.* \(at most [^"]+")\)'
                     r"; the table is printed all the same\n", stderr)
    assert m, stderr
    assert same_bits(warning.first_jd, float(m[1]))
    assert str(warning) == \
        "Julian Days outside " + m[2] + " in the " + frame + " frame)" + ending


def outside(jd):
    """How many of the Julian Days jd are outside the span, NaN passed over."""
    jd = np.asarray(jd, dtype=np.float64)
    return int(np.count_nonzero((jd < FIRST) | (jd > LAST)))


@pytest.mark.parametrize("jd, frame, named", WARNED)
def test_one_warning_of_a_fixed_text(program, jd, frame, named):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        suncoord.sun_xyz(jd, frame=frame)
    assert len(caught) == 1
    warning = caught[0]
    assert warning.category is suncoord.AccuracyWarning
    # Attributed to the caller's line, not to the package.
    assert warning.filename == __file__
    assert warning.message.count == outside(jd)
    # The program's warning for a one-line table at that Julian Day, in that frame.
    stderr = program_warning(program, ["--frame=" + frame, "--jd=" + repr(float(named)), "1", "0"])
    assert_the_programs_warning(warning.message, stderr, frame)


FRAMES_OF_THE_LOOP = ("classic", "j2000", "date")


def test_the_default_filter_shows_one_warning_for_a_loop():
    # One a frame, whatever the dates, as for erfa's warnings.
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("default")
        for jd in 1e6 + np.arange(1000.0):
            for frame in FRAMES_OF_THE_LOOP:
                suncoord.sun_xyz(float(jd), frame=frame)
    assert [w.message.first_jd for w in caught] == [1e6] * len(FRAMES_OF_THE_LOOP)
    assert len({str(w.message) for w in caught}) == len(FRAMES_OF_THE_LOOP)


def test_a_warning_made_by_hand():
    warning = suncoord.AccuracyWarning("outside")
    assert np.isnan(warning.first_jd) and warning.count == 0


def program_csv_julian_days(program, argv):
    """The Julian Days of the program's CSV table for argv, as it prints them."""
    run = subprocess.run([program, "--format=csv", "--quiet"] + argv, capture_output=True,
                         text=True, check=True)
    return np.array([float(line.split(",")[0]) for line in run.stdout.splitlines()[1:]])


@pytest.mark.parametrize("args, options", [
    ((-4000, 1, 1.0, 3, 1.0), {}),
    ((2199, 12, 31, 4, 0.5), {"frame": "date", "format": "csv"}),
    ((2200, 1, 1.0, 2, 0.5), {"time": "ut", "format": "ecsv", "velocity": True}),
    # In, out and in again going backwards; out, in and out going forwards.
    ((2300, 1, 1.0, 5000, -36.5), {"frame": "b1950"}),
    ((1700, 7, 1.5, 8000, 25.0), {"frame": "ecliptic-j2000"}),
    ((2000, 1, 1.5, 3, 0.0), {}),
])
def test_table_warns_as_the_program(program, args, options):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        text = suncoord.table(*args, **options)
    argv = ["--" + k + "=" + v for k, v in options.items() if isinstance(v, str)]
    argv += ["--velocity"] if options.get("velocity") else []
    run = subprocess.run([program] + argv + [str(a) for a in args], capture_output=True,
                         text=True, check=True)
    assert run.stdout == text
    if not run.stderr:
        assert caught == []
        return
    assert len(caught) == 1 and caught[0].category is suncoord.AccuracyWarning
    assert_the_programs_warning(caught[0].message, run.stderr, options.get("frame", "classic"),
                                "; the table is printed all the same")
    days = program_csv_julian_days(program, [a for a in argv if not a.startswith("--format")]
                                   + [str(a) for a in args])
    assert caught[0].message.count == outside(days) > 0


@pytest.fixture
def comma_locale():
    """A locale whose decimal point is a comma in force, as a program that calls
    locale.setlocale(locale.LC_ALL, "") has in Germany; the one before it after."""
    saved = locale.setlocale(locale.LC_ALL)
    for name in ("de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"):
        try:
            locale.setlocale(locale.LC_ALL, name)
        except locale.Error:
            continue
        if locale.localeconv()["decimal_point"] == ",":
            break
    else:
        locale.setlocale(locale.LC_ALL, saved)
        pytest.skip("no locale with a decimal comma here")
    yield
    locale.setlocale(locale.LC_ALL, saved)


@pytest.mark.parametrize("args, options", [
    ((1700, 1, 1.5, 2, 0.25), {}),
    ((1582, 10, 4.5, 1, 0.0), {"frame": "b1950", "format": "ecsv"}),
    ((2300, 1, 1.0, 2, 0.5), {"frame": "date", "format": "json", "velocity": True}),
])
def test_the_same_words_under_a_decimal_comma_locale(program, comma_locale, args, options):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        text = suncoord.table(*args, **options)
        suncoord.sun_xyz(suncoord.julian_day(*args[:3]), frame=options.get("frame", "classic"))
    argv = ["--" + k + "=" + v for k, v in options.items() if isinstance(v, str)]
    argv += ["--velocity"] if options.get("velocity") else []
    run = subprocess.run([program] + argv + [str(a) for a in args], capture_output=True,
                         text=True, check=True, env={"LC_ALL": "C"})
    assert run.stdout == text
    frame = options.get("frame", "classic")
    assert len(caught) == 2
    assert_the_programs_warning(caught[0].message, run.stderr, frame,
                                "; the table is printed all the same")
    assert_the_programs_warning(caught[1].message, run.stderr, frame)


def test_the_warning_filters_apply():
    with warnings.catch_warnings():
        warnings.filterwarnings("error", category=suncoord.AccuracyWarning)
        with pytest.raises(suncoord.AccuracyWarning, match="outside 1800-2200"):
            suncoord.sun_xyz([2451545.0, 1e6])
        with pytest.raises(suncoord.AccuracyWarning):
            suncoord.table(1700, 1, 1.0, 1, 0)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        warnings.filterwarnings("ignore", category=suncoord.AccuracyWarning)
        values = suncoord.sun_xyz(np.array([1e6, 2451545.0]))
    # The values are given all the same.
    assert same_bits(values[1], suncoord.sun_xyz(2451545.0))
    assert np.isfinite(values).all()
    with warnings.catch_warnings():
        warnings.filterwarnings("error", message=".*outside 1800-2200")
        with pytest.raises(UserWarning):
            suncoord.sun_xyz(1e6)


# Julian Days of float32 and float16, in every form that gives them; the values are those
# of the same numbers in float64.
SINGLE = [
    np.float32(2451545.25),
    np.array([2451545.0, 2451600.5], dtype=np.float32),
    np.array([[1000.0], [1500.5]], dtype=np.float16),
    np.ma.MaskedArray(np.array([2451545.0, 2451546.0], dtype=np.float32), mask=[False, True]),
    [np.float32(2451545.0), np.float32(2451546.0)],
]


@pytest.mark.parametrize("function", [
    suncoord.sun_xyz, suncoord.delta_t, suncoord.tt_from_ut, suncoord.calendar_date])
@pytest.mark.parametrize("jd", SINGLE, ids=lambda jd: type(jd).__name__)
def test_single_precision_dates_warned_once(function, jd):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        values = function(jd)
    caught = [w for w in caught if w.category is not suncoord.AccuracyWarning]
    assert [w.category for w in caught] == [UserWarning]
    assert caught[0].filename == __file__
    assert "float64" in str(caught[0].message) and "0.25 day" in str(caught[0].message)
    as_doubles = np.ma.asarray(jd).astype(np.float64) if isinstance(jd, np.ma.MaskedArray) \
        else np.asarray(jd, dtype=np.float64)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        warnings.simplefilter("ignore", category=suncoord.AccuracyWarning)
        expected = function(as_doubles)
    for value, same in zip(values if function is suncoord.calendar_date else [values],
                           expected if function is suncoord.calendar_date else [expected]):
        assert same_bits(np.ma.getdata(value), np.ma.getdata(same))
        assert (np.ma.getmaskarray(value) == np.ma.getmaskarray(same)).all()


@pytest.mark.parametrize("jd", [
    2451545.0, np.float64(2451545.0), np.arange(2451545.0, 2451550.0),
    np.arange(2451545, 2451550), np.array([2451545.0], dtype=np.longdouble), [2451545.0],
])
def test_double_precision_dates_not_warned(jd):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        suncoord.sun_xyz(jd)
        suncoord.delta_t(jd)


def test_ut1_names_ut():
    jd = DAYS[:50]
    assert same_bits(suncoord.sun_xyz(jd, time="ut1", velocity=True),
                     suncoord.sun_xyz(jd, time="ut", velocity=True))
    assert same_bits(suncoord.sun_xyz(2451545.0, time="ut1"),
                     suncoord.sun_xyz(2451545.0, time="ut"))
    assert suncoord.table(2000, 1, 1.5, 10, 1.0, time="ut1", format="csv") == \
        suncoord.table(2000, 1, 1.5, 10, 1.0, time="ut", format="csv")


def test_time_ut_warns_on_the_julian_day_given():
    # Delta T moves the TT Julian Day past the end; the given UT one is within.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        suncoord.sun_xyz(LAST, time="ut")


# --- the span and each frame's figures -------------------------------------------------


def published_frame_figures():
    """{frame: (max, rms)} over 1800-2200 from docs/accuracy.md, arcsec, and {frame: max
    velocity error}, AU/day: the rows of "Each frame", by the frame's name."""
    text = ACCURACY.read_text(encoding="utf-8")
    section = text[text.index("\n## Each frame\n"):]
    section = section[:section.index("\n## ", 1)]
    rows = {}
    velocity = {}
    for m in re.finditer(r"^\| `([a-z0-9-]+)` \| [^|]+ \| ([\d.]+) \| ([\d.]+) \| ([\d.]+) \|",
                         section, re.M):
        rows[m[1]] = (float(m[2]), float(m[3]))
        velocity[m[1]] = float(m[4]) * 1e-9
    # The classic frame's angles are those of the headline too, sampled every half day.
    headline = re.search(r"^\| 1800-2200 \| ([\d.]+) \| ([\d.]+) \|", text, re.M)
    assert abs(float(headline[1]) - rows["classic"][0]) < 0.002
    assert abs(float(headline[2]) - rows["classic"][1]) < 0.002
    return rows, velocity


def test_the_span_and_the_frames_figures():
    span = suncoord.accuracy_span()
    assert (span["first_jd"], span["last_jd"]) == (FIRST, LAST)
    assert suncoord.julian_day(1800, 1, 1.0) == span["first_jd"]
    assert suncoord.julian_day(2200, 1, 1.0) == span["last_jd"]
    assert (span["name"], span["first_date"], span["last_date"]) == \
        ("1800-2200", "1800-01-01", "2200-01-01")
    assert set(span["frames"]) == set(suncoord.frames())
    angles, velocities = published_frame_figures()
    for frame, figures in span["frames"].items():
        largest, rms = angles[frame]
        # The figures are the document's, rounded to the digits they give.
        digits = len(repr(figures["max_arcsec"]).split(".")[1])
        assert abs(figures["max_arcsec"] - largest) <= 0.5 * 10**-digits + 1e-9, frame
        digits = len(repr(figures["rms_arcsec"]).split(".")[1])
        assert abs(figures["rms_arcsec"] - rms) <= 0.5 * 10**-digits + 1e-9, frame
        assert abs(figures["max_velocity"] / velocities[frame] - 1) < 0.03, frame
        # The program's ECSV (table() is its writer) says the same.
        header = suncoord.table(2000, 1, 1.0, 1, 1.0, format="ecsv", frame=frame)
        assert "#     max_error_arcsec: " + repr(figures["max_arcsec"]) + "\n" in header
        assert "#     rms_error_arcsec: " + repr(figures["rms_arcsec"]) + "\n" in header
        assert "#     jd_from: 2378496.5\n#     jd_to: 2524593.5\n" in header
    # A fresh record each time: changing one changes nothing.
    span["frames"]["date"]["max_arcsec"] = 0.0
    assert suncoord.accuracy_span()["frames"]["date"]["max_arcsec"] > 2.0
