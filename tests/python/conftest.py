# SPDX-License-Identifier: MIT
"""What the Python tests share: the golden traces of tests/data/pins, the C++
library's own values (SUNCOORD_REFERENCE, tests/python/reference.cpp; without
it, the scalar routines of the installed package) and the program
(SUNCOORD_PROGRAM; the tests that need it skip without it)."""

import os
import subprocess
from pathlib import Path

import numpy as np
import pytest

import suncoord

DATA = Path(__file__).resolve().parents[1] / "data"
# Regression pins rewritten from the build by make golden (the traces, the transcripts),
# and independent values never written from it (calendar, Delta T).
PINS = DATA / "pins"
REFERENCES = DATA / "references"

# The frames of the library, in its order (frames.hpp).
FRAMES = ("classic", "j2000", "ecliptic-j2000", "b1950", "date", "ecliptic-date")


def _check_names(listed, offered, what):
    """The tests' own list of names against the module's: a failure names the one that
    tests/python/conftest.py lacks or has too many."""
    missing = [name for name in offered if name not in listed]
    extra = [name for name in listed if name not in offered]
    if missing or extra:
        raise AssertionError(
            f"tests/python/conftest.py: {what} lacks {missing} and has {extra} that "
            f"suncoord.{what.lower()}() does not: it gives {offered}")


_check_names(FRAMES, suncoord.frames(), "FRAMES")


def read_trace(name):
    """A golden trace file: {field name: float64 array}, one element per Julian Day."""
    names = None
    rows = []
    with open(PINS / name, encoding="ascii") as f:
        for line in f:
            if line.startswith("#"):
                names = line[1:].split()
            elif line.strip():
                rows.append([float(field) for field in line.split()])
    columns = np.array(rows, dtype=np.float64).T
    return dict(zip(names, columns))


@pytest.fixture(scope="session")
def trace():
    """Both golden traces, the 60 chosen days first, then the 4000 more."""
    parts = [read_trace("trace_sun.txt"), read_trace("trace_sun_wide.txt")]
    return {key: np.concatenate([p[key] for p in parts]) for key in parts[0]}


def same_bits(a, b):
    """True when the two float arrays hold the same doubles bit for bit (-0 is not 0,
    NaNs must match too)."""
    a = np.ascontiguousarray(a, dtype=np.float64)
    b = np.ascontiguousarray(b, dtype=np.float64)
    return a.shape == b.shape and np.array_equal(a.view(np.uint64), b.view(np.uint64))


class Reference:
    """The library's scalar routines for a set of Julian Days (reference.cpp)."""

    def __init__(self, jd):
        program = os.environ.get("SUNCOORD_REFERENCE")
        jd = np.asarray(jd, dtype=np.float64).ravel()
        if not program:
            # An installed package without a build tree: the library's scalar routines
            # inside it, one Julian Day per call.
            self._from_scalar_calls(jd)
            return
        text = "".join(float(d).hex() + "\n" for d in jd)
        out = subprocess.run([program], input=text, capture_output=True, text=True, check=True)
        values = np.array([[float.fromhex(v) for v in line.split()]
                           for line in out.stdout.splitlines()], dtype=np.float64)
        columns = 1 + 6 * len(FRAMES) + 2 + 6 * len(FRAMES)
        assert values.shape == (len(jd), columns), (
            f"reference.cpp wrote {values.shape[1]} columns, not {columns}: "
            f"a frame of the library that FRAMES {FRAMES} lacks?")
        assert same_bits(values[:, 0], jd)
        self.jd = jd
        tt_frames = values[:, 1:1 + 6 * len(FRAMES)]
        self.delta_t = values[:, 1 + 6 * len(FRAMES)]
        self.tt_from_ut = values[:, 2 + 6 * len(FRAMES)]
        ut_frames = values[:, 3 + 6 * len(FRAMES):]
        # {frame: (n, 6) array of X, Y, Z, vX, vY, vZ}
        self.tt = {f: tt_frames[:, 6 * k:6 * k + 6] for k, f in enumerate(FRAMES)}
        self.ut = {f: ut_frames[:, 6 * k:6 * k + 6] for k, f in enumerate(FRAMES)}

    def _from_scalar_calls(self, jd):
        import suncoord

        self.jd = jd
        days = [float(d) for d in jd]
        self.tt = {f: np.array([suncoord.sun_xyz(d, frame=f, velocity=True) for d in days])
                   for f in FRAMES}
        self.ut = {f: np.array([suncoord.sun_xyz(d, frame=f, time="ut", velocity=True)
                                for d in days]) for f in FRAMES}
        self.delta_t = np.array([suncoord.delta_t(d) for d in days])
        self.tt_from_ut = np.array([suncoord.tt_from_ut(d) for d in days])


@pytest.fixture(scope="session")
def reference(trace):
    """The library's values for the Julian Days of both golden traces."""
    return Reference(trace["jd"])


def pytest_configure(config):
    # Many tests take dates outside the span of known accuracy on purpose; those that test
    # the warning catch it themselves.
    config.addinivalue_line("filterwarnings", "ignore::suncoord.AccuracyWarning")


@pytest.fixture(scope="session")
def program():
    path = os.environ.get("SUNCOORD_PROGRAM")
    if not path:
        pytest.skip("SUNCOORD_PROGRAM (the suncoord program of a build tree) not given")
    return path
