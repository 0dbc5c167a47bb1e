# SPDX-License-Identifier: MIT
"""sun_xyz against ERFA's Earth ephemeris (pyerfa's epv00) within the bounds that
docs/accuracy.md publishes, on a sample of the instants it measured."""

import re
import warnings
from pathlib import Path

import numpy as np
import pytest

import suncoord

erfa = pytest.importorskip("erfa", reason="pyerfa (Debian: python3-erfa) not installed")

ACCURACY = Path(__file__).resolve().parents[2] / "docs" / "accuracy.md"
MJD_ZERO = 2400000.5
ARCSEC = 180.0 * 3600.0 / np.pi
JD_B1950 = 2433282.4235


def published():
    """{(table, span): (max, rms)} from docs/accuracy.md: the headline (angle in arcsec,
    distance in 1e-7 AU), the B1950.0 frame (arcsec) and the classic velocity
    (1e-9 AU/day)."""
    text = ACCURACY.read_text(encoding="utf-8")
    bounds = {}
    for m in re.finditer(r"^\| (\d{4}-\d{4}) \| ([\d.]+) \| ([\d.]+) \| ([\d.]+) \|$", text, re.M):
        bounds[("angle", m[1])] = float(m[2])
        bounds[("distance", m[1])] = float(m[4]) * 1e-7
    for m in re.finditer(r"^\| B1950\.0 \| J2000\.0 by `eraPmat76` \| (\d{4}-\d{4}) \| "
                         r"([\d.]+) \|", text, re.M):
        bounds[("b1950", m[1])] = float(m[2])
    for m in re.finditer(r"^\| classic \| (\d{4}-\d{4}) \| ([\d.]+) \|", text, re.M):
        bounds[("velocity", m[1])] = float(m[2]) * 1e-9
    return bounds


# The last digit the document prints, half of it: its figures are rounded.
ROUNDING = {"angle": 0.0005, "b1950": 0.0005, "distance": 0.005e-7, "velocity": 0.005e-9}


def separation(a, b):
    """Angle between the rows of a and b, arcsec (as eraSepp)."""
    return np.arctan2(np.linalg.norm(np.cross(a, b), axis=-1),
                      np.einsum("ij,ij->i", a, b)) * ARCSEC


def test_within_the_published_bounds():
    bounds = published()
    spans = ("1900-2100", "1800-2200", "1600-2400")
    for span in spans:
        assert ("angle", span) in bounds and ("distance", span) in bounds
    assert ("velocity", "1800-2200") in bounds and ("b1950", "1800-2200") in bounds

    # Whole days from 1600 January 1.0, every 23rd: instants the document measured.
    start = suncoord.julian_day(1600, 1, 1.0)
    end = suncoord.julian_day(2400, 1, 1.0)
    jd = start + np.arange(0.0, end - start, 23.0)
    year = suncoord.calendar_date(jd)[0]

    with warnings.catch_warnings():
        # Outside 1900-2100 ERFA flags its own result as less accurate (the document
        # says so too).
        warnings.simplefilter("ignore", erfa.ErfaWarning)
        pvh, _ = erfa.epv00(MJD_ZERO, jd - MJD_ZERO)
    rb, _, _ = erfa.bp00(2451545.0, 0.0)
    sun = -erfa.rxp(rb, pvh["p"])
    sun_velocity = -erfa.rxp(rb, pvh["v"])
    ours = suncoord.sun_xyz(jd, velocity=True)
    to_b1950 = erfa.pmat76(JD_B1950, 0.0)
    b1950 = suncoord.sun_xyz(jd, frame="b1950")

    angle = separation(ours[:, :3], sun)
    distance = np.abs(np.linalg.norm(ours[:, :3], axis=-1) - np.linalg.norm(sun, axis=-1))
    speed_error = np.linalg.norm(ours[:, 3:] - sun_velocity, axis=-1)
    b1950_angle = separation(b1950, erfa.rxp(to_b1950, sun))

    checks = {"angle": angle, "distance": distance, "velocity": speed_error,
              "b1950": b1950_angle}
    checked = 0
    for (kind, span), bound in bounds.items():
        first, last = (int(y) for y in span.split("-"))
        inside = (year >= first) & (year < last)
        assert inside.sum() > 2000
        worst = checks[kind][inside].max()
        assert worst <= bound + ROUNDING[kind], (kind, span, worst, bound)
        # The sample is no easy one: its worst is near the document's.
        assert worst >= 0.6 * bound, (kind, span, worst, bound)
        checked += 1
    assert checked >= 8
