# SPDX-License-Identifier: MIT
"""Typical uses of suncoord, as its users write them: mypy and pyright must accept every
line (test_typing.py); the annotated assignments check the types they infer."""

import datetime
import warnings
from typing import List, Tuple

import numpy as np
import numpy.typing as npt
from astropy import units as u
from astropy.coordinates import CartesianRepresentation
from astropy.time import Time

import suncoord

# Five lines of the README.
jd = suncoord.julian_day(2025, 3, np.arange(1.0, 32.0))
xyz = suncoord.sun_xyz(jd)
print(suncoord.calendar_date(jd[19]), xyz[19])

# Indexing and slicing the results of array calls.
first: np.float64 = jd[0]
days: npt.NDArray[np.float64] = jd[1:5]
x: npt.NDArray[np.float64] = xyz[:, 0]
year, month, day = suncoord.calendar_date(jd)
years: npt.NDArray[np.int64] = year
print(year[0] + 1, month.max(), day.mean())

# Scalars give numpy scalars.
one: np.float64 = suncoord.julian_day(2000, 1, 1.5)
as_float: float = float(suncoord.julian_day(2000, 1, 1.5))
y, m, d = suncoord.calendar_date(2451545.0)
as_int: int = int(y) + int(m)
seconds: np.float64 = suncoord.delta_t(2451545.0)
tt = suncoord.tt_from_ut(2451545.0) + 1.0
# A numpy float64 is a float: so may the scalar results be used.
dt: float = suncoord.delta_t(2451545.0)
noon: float = suncoord.julian_day(2000, 1, 1.5)
tt_day: float = suncoord.tt_from_ut(2451545.0)
day_of_month: float = suncoord.calendar_date(2451545.0)[2]
print(round(dt, 1), noon.hex(), max(tt_day, noon), day_of_month.is_integer())
dt_array: npt.NDArray[np.float64] = suncoord.delta_t(jd)
print(suncoord.tt_from_ut(jd)[3])

# Dates broadcast: an array of years, a list of months, a numpy integer.
grid = suncoord.julian_day(np.arange(1990, 2000), 1, 1.0)
months = suncoord.julian_day(2000, [1, 2, 3], 1.0)
by_numpy = suncoord.julian_day(np.int32(2000), np.int64(1), np.float64(1.5))
print(grid[0], months[2], by_numpy + 1.0)

# Every frame in turn, by the names frames() gives.
for frame in suncoord.frames():
    position = suncoord.sun_xyz(2451545.0, frame=frame)
    print(frame, suncoord.frame_description(frame), position[0])
names: List[str] = list(suncoord.frames())
for table_format in suncoord.formats():
    suncoord.table(2000, 1, 1.5, 2, 1.0, format=table_format)
for scale in suncoord.time_scales():
    suncoord.sun_xyz(jd, time=scale)
    suncoord.table(2000, 1, 1.5, 2, 1.0, time=scale)
suncoord.sun_xyz(jd, time="ut1")
suncoord.sun_xyz(jd, frame="ecliptic-j2000", time="ut", velocity=True)
suncoord.sun_xyz(jd, frame="date", velocity=np.bool_(True))

# Jobs as joblib users give them, numpy integers included.
suncoord.sun_xyz(jd, jobs=np.int64(2))
suncoord.sun_xyz(jd, jobs=-1)
suncoord.sun_xyz(jd, jobs=None)
suncoord.table(2000, 1, 1.5, 10, 1.0, jobs=np.int32(4))

# out= into an array made beforehand, C- or Fortran-ordered.
out = np.empty((len(jd), 3), order="F")
same: npt.NDArray[np.float64] = suncoord.sun_xyz(jd, out=out)

# Nested lists and integer arrays of Julian Days.
suncoord.sun_xyz([[2451545.0, 2451546.0], [2451547.0, 2451548.0]])
suncoord.sun_xyz(np.arange(2451545, 2451555))
suncoord.sun_xyz(2451545)

# Every format of table(), answers as numbers or as the program's text.
text: str = suncoord.table(2000, 1, 1.5, 10, 1.0, format="ecsv")
suncoord.table(2000, 1, 1.5, 10, 1.0, format="csv")
suncoord.table(2000, 1, 1.5, 10, 1.0, format="ecsv", frame="b1950", velocity=True, time="ut")
suncoord.table("2000", "1", "1.5d0", "10", "1")
# The dated form: ISO 8601 text, datetime, datetime64, steps with a unit or a timedelta.
suncoord.table(start="2025-03-20T09:01:25Z", lines=5, step="1h")
suncoord.table(start=datetime.datetime(2025, 3, 20, 9, 1, 25, tzinfo=datetime.timezone.utc),
               stop=np.datetime64("2025-03-21T09:00"), step=datetime.timedelta(minutes=10))
suncoord.table(start=datetime.date(2025, 3, 20), lines=3, step=np.timedelta64(6, "h"), time="ut")
suncoord.table(start="2025-01-01", stop="2025-12-31", step=7, format="csv")
instants = np.array(["2025-03-20T09:01:25", "NaT"], dtype="datetime64[ns]")
in_utc = suncoord.sun_xyz(instants, time="utc")
suncoord.sun_xyz(np.datetime64("2025-03-20T09:01:25.5"))
suncoord.sun_cartesian(instants)

# The span and the warning.
span = suncoord.accuracy_span()
largest: float = span["frames"]["date"]["max_arcsec"]
first_jd: float = span["first_jd"]
with warnings.catch_warnings():
    warnings.filterwarnings("ignore", category=suncoord.AccuracyWarning)
    suncoord.sun_xyz(1e6)
warning: Warning = suncoord.AccuracyWarning("outside")
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    suncoord.sun_xyz([1e6, 2e6])
for record in caught:
    if isinstance(record.message, suncoord.AccuracyWarning):
        first_outside: float = record.message.first_jd
        how_many: int = record.message.count

# astropy: a Time of any scale and shape, a Quantity of time, a masked array.
t = Time("2025-03-20T09:01:00", scale="tt")
suncoord.sun_xyz(t)
suncoord.sun_xyz(Time(np.arange(2451545.0, 2451555.0), format="jd", scale="tt"), frame="date")
suncoord.sun_xyz(Time(2451545.0, format="jd", scale="ut1"), time="ut")
suncoord.delta_t(Time(2451545.0, format="jd", scale="ut1"))
suncoord.calendar_date(t)
suncoord.sun_xyz(u.Quantity(2451545.0, "day"))
suncoord.sun_xyz(u.Quantity(np.arange(2451545.0, 2451555.0), u.day))
suncoord.sun_xyz(np.ma.masked_invalid([2451545.0, np.nan]))
cartesian: CartesianRepresentation = suncoord.sun_cartesian(t, frame="ecliptic-j2000")
moving = suncoord.sun_cartesian(Time(jd, format="jd", scale="tt"), velocity=True)
suncoord.sun_cartesian(jd, frame="date", time="ut", jobs=2)
suncoord.sun_cartesian(Time(2451545.0, format="jd", scale="ut1"))
suncoord.sun_cartesian(jd=np.ma.masked_invalid([2451545.0, np.nan]))
print(cartesian.xyz, moving.differentials)

version: Tuple[str, ...] = tuple(suncoord.__version__.split("."))
