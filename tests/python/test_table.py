# SPDX-License-Identifier: MIT
"""table() against the program: the golden transcripts' answers given as arguments,
and the options, byte for byte."""

import decimal
import itertools
import subprocess

import pytest

import suncoord
from conftest import FRAMES, PINS

TRANSCRIPTS = sorted(p.stem for p in (PINS / "dialogues").glob("*.in"))


def run(program, arguments):
    return subprocess.run([program, *arguments], capture_output=True)


def answers_of(name):
    """The five answers of a transcript as the program reads them from its lines (line
    ends removed), or None when it has fewer lines or bytes that are not ASCII."""
    lines = (PINS / "dialogues" / f"{name}.in").read_bytes().split(b"\n")
    if len(lines) < 5 or any(b > 0x7F for line in lines[:5] for b in line):
        return None
    return [line.rstrip(b"\r").decode("ascii") for line in lines[:5]]


def table_of_transcript(name):
    """The table of a transcript's output: what follows the fifth prompt ("-----> ")."""
    out = (PINS / "dialogues" / f"{name}.out").read_bytes()
    parts = out.split(b"-----> ")
    assert len(parts) == 6, name
    return parts[5]


def same_text(a, b):
    # A NaN is written "nan" or "-nan" by the C library; the transcripts take them alike.
    return a.replace(b"-nan", b"nan") == b.replace(b"-nan", b"nan")


def as_numbers(answers):
    """The answers as Python numbers, or None when one is no number Python reads."""
    try:
        year, month, lines = int(answers[0]), int(answers[1]), int(answers[3])
        day, step = (float(a.replace("d", "e").replace("D", "e")) for a in answers[2::2])
    except ValueError:
        return None
    return year, month, day, lines, step


def test_the_transcripts_are_many():
    usable = [name for name in TRANSCRIPTS if answers_of(name) is not None]
    assert len(usable) >= 20


@pytest.mark.parametrize("name", TRANSCRIPTS)
def test_golden_transcript_answers(program, name):
    answers = answers_of(name)
    if answers is None:
        pytest.skip("fewer than five answers, or answers that are not ASCII")
    done = run(program, answers)
    if done.returncode == 0:
        expected = done.stdout
        assert same_text(expected, table_of_transcript(name))
        assert suncoord.table(*answers).encode("ascii") == expected
        numbers = as_numbers(answers)
        if numbers is not None:
            assert suncoord.table(*numbers).encode("ascii") == expected
    else:
        assert done.returncode == 2
        with pytest.raises(ValueError) as refused:
            suncoord.table(*answers)
        # The program's message, its argument named as Python names the field.
        message = str(refused.value).removeprefix("table: ")
        program_message = done.stderr.decode("ascii").splitlines()[0].removeprefix("suncoord: ")
        for argument in ("YEAR", "MONTH", "DAY", "LINES", "STEP"):
            program_message = program_message.replace(
                f"invalid {argument} ", f"invalid {argument.lower()} ").replace(
                f": {argument} must", f": {argument.lower()} must")
        assert message == program_message


@pytest.mark.parametrize("name", TRANSCRIPTS)
def test_golden_transcript_tables_without_the_program(name):
    # The table each transcript shows after its five answers, from table() alone (an
    # installed package has no program beside it).
    answers = answers_of(name)
    if answers is None:
        pytest.skip("fewer than five answers, or answers that are not ASCII")
    try:
        text = suncoord.table(*answers)
    except ValueError:
        pytest.skip("answers the argument form refuses (the dialogue asks again)")
    assert same_text(text.encode("ascii"), table_of_transcript(name))


ANSWER_SETS = [
    ("1990", "1", "1.0", "5", "10"),
    ("-3000", "7", "4.75", "3", "1000.5"),
    ("2024", "3", "20.25", "4", "-7.5"),
]


@pytest.mark.parametrize("answers", ANSWER_SETS)
def test_options(program, answers):
    for format, frame, velocity, time in itertools.product(
            suncoord.formats(), FRAMES, (False, True), suncoord.time_scales()):
        options = [f"--format={format}", f"--frame={frame}", f"--time={time}"]
        if velocity:
            options.append("--velocity")
        done = run(program, [*options, *answers])
        assert done.returncode == 0, options
        text = suncoord.table(*answers, format=format, frame=frame, velocity=velocity,
                              time=time)
        assert text.encode("ascii") == done.stdout, options


def test_far_dates_the_program_s_rows(program):
    # A step of 1.8e9 days: the third line, JD 3602451545.0, is short of the far dates
    # (1e5 Julian centuries from JD 2415020.0 on), the fourth is past them: NaN throughout,
    # as the program prints it, in every format and frame, with the rates.
    answers = ["2000", "1", "1.5", "4", "1.8e9"]
    for format, frame in itertools.product(suncoord.formats(), FRAMES):
        options = [f"--format={format}", f"--frame={frame}", "--velocity"]
        done = run(program, [*options, *answers])
        assert done.returncode == 0, options
        text = suncoord.table(*answers, format=format, frame=frame, velocity=True)
        assert text.encode("ascii") == done.stdout, options
        last = text.splitlines()[-1]
        nan = {"json": "null", "table": "-nan"}.get(format, "nan")
        fields = last.replace("{", ",").replace("}", "").replace(" ", ",").split(",")
        values = [f.split(":")[-1] for f in fields if f][1:]
        assert values == [nan] * 6, (options, last)


def test_long_tables_on_any_number_of_threads(program):
    answers = ["1950", "1", "0.5", "5000", "0.37"]
    expected = run(program, ["--jobs=3", "--velocity", *answers]).stdout
    assert expected.count(b"\n") == 5000
    for jobs in (1, 2, 7, None):
        assert suncoord.table(*answers, velocity=True, jobs=jobs).encode("ascii") == expected
    assert suncoord.table(1990, 1, 1.0, 0, 1.0) == ""
    assert suncoord.table(1990, 1, 1.0, 0, 1.0, format="csv") == "jd_tt,x,y,z\n"


def test_pandas_reads_the_csv_exactly_with_round_trip():
    """The way docs/python.md gives to read the CSV with pandas gives back every double."""
    pd = pytest.importorskip("pandas", reason="pandas (Debian: python3-pandas) not installed")
    import io

    import numpy as np
    text = suncoord.table(2000, 1, 1.5, 1000, 0.37, format="csv", velocity=True)
    frame = pd.read_csv(io.StringIO(text), float_precision="round_trip")
    assert list(frame.columns) == ["jd_tt", "x", "y", "z", "vx", "vy", "vz"]
    jd = frame["jd_tt"].to_numpy()
    assert np.array_equal(jd, 2451545.0 + np.arange(1000) * 0.37)
    values = frame[["x", "y", "z", "vx", "vy", "vz"]].to_numpy()
    assert np.array_equal(values, suncoord.sun_xyz(jd, velocity=True))


def test_the_names_of_formats_and_time_scales():
    # As the program's --help and docs/cli.md name them, the default first.
    assert suncoord.formats() == ("table", "csv", "json", "ecsv")
    assert suncoord.time_scales() == ("tt", "ut", "utc")
    for format in suncoord.formats():
        assert suncoord.table(2000, 1, 1.5, 1, 1, format=format)


# Floats that only an exact reading gives back: the double after 1e23, the largest
# double, a double with a bit at 2**28 beyond 2**80, and the double nearest 1e25.
EXACT_STEPS = (float.fromhex("0x1.52d02c7e14af7p+76"), 1.7976931348623157e308,
               float(2**80 + 2**28), 1e25)


@pytest.mark.parametrize("step", EXACT_STEPS)
def test_a_float_is_read_as_the_double_it_is(step):
    # Beyond 2**53 times the start's Julian Day, line 1's Julian Day is the step rounded
    # once by Python's own addition; the float, its exact decimal and its repr give it.
    expected = 2451545.0 + step
    for given in (step, str(decimal.Decimal(step)), repr(step)):
        with pytest.warns(suncoord.AccuracyWarning):
            rows = suncoord.table(2000, 1, 1.5, 2, given, format="csv").splitlines()
        assert float(rows[2].split(",")[0]) == expected, given
