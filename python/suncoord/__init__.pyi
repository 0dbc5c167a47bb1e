# SPDX-License-Identifier: MIT
# Types of the package suncoord, for mypy and pyright: scalars in give numpy scalars out,
# arrays give arrays; str is no Julian Day. tests/python/test_typing.py runs mypy's
# stubtest on the package, so that these names and the module's stay the same.
import datetime
from typing import (Any, Dict, Literal, Optional, Protocol, Sequence, SupportsIndex, Tuple,
                    TypedDict, Union, overload)

import numpy as np
import numpy.typing as npt
# astropy has no type information of its own (and is optional): Any to mypy without it.
from astropy.coordinates import CartesianRepresentation  # type: ignore

__version__: str

# The names the arguments take, as the library's tables give them.
FrameName = Literal["classic", "j2000", "ecliptic-j2000", "ecliptic_j2000", "b1950", "date",
                    "ecliptic-date"]
TimeName = Literal["tt", "ut", "utc"]
# The package also takes "ut1" for "ut" (the program takes "ut" alone).
_TimeArgument = Union[TimeName, Literal["ut1"]]
FormatName = Literal["table", "csv", "json", "ecsv"]

class AccuracyWarning(UserWarning):
    # The first Julian Day outside the span, and how many the call was given (NaN and 0
    # for a warning made by hand).
    first_jd: float
    count: int

class FrameAccuracy(TypedDict):
    max_arcsec: float
    rms_arcsec: float
    max_velocity: float
    reference: str

class AccuracySpan(TypedDict):
    name: str
    first_jd: float
    last_jd: float
    first_date: str
    last_date: str
    frames: Dict[str, FrameAccuracy]

# An astropy Time (of any shape), by what the package reads of it.
class _Time(Protocol):
    @property
    def jd1(self) -> Any: ...
    @property
    def jd2(self) -> Any: ...
    @property
    def scale(self) -> str: ...

# A numpy float64 scalar, which is a float at run time: so typed, it may be assigned to
# a float (numpy 1.x's own stubs do not say so) as well as to a np.float64.
class _Float64(np.float64, float): ...  # type: ignore[misc]

_Float = Union[float, int, np.floating[Any], np.integer[Any]]
_Int = Union[int, np.integer[Any]]
_FloatArray = Union[
    npt.NDArray[np.floating[Any]],
    npt.NDArray[np.integer[Any]],
    Sequence[_Float],
    Sequence[Sequence[_Float]],
    Sequence[Sequence[Sequence[_Float]]],
]
_IntArray = Union[
    npt.NDArray[np.integer[Any]],
    Sequence[_Int],
    Sequence[Sequence[_Int]],
    Sequence[Sequence[Sequence[_Int]]],
]
# What sun_xyz and the others take as Julian Days: numbers, arrays of them (masked ones
# and astropy Quantity of time included), an astropy Time.
_JulianDays = Union[_Float, _FloatArray, _Time]
# sun_xyz also takes instants of numpy's calendar, in UTC.
_Instants = Union[_JulianDays, np.datetime64, npt.NDArray[np.datetime64]]
# The instants and steps of table()'s dated form.
_Instant = Union[str, datetime.datetime, datetime.date, np.datetime64]
_Step = Union[_Float, str, datetime.timedelta, np.timedelta64]
_Flag = Union[bool, np.bool_]
_Jobs = Optional[SupportsIndex]
_Float64Array = npt.NDArray[np.float64]
_Int64Array = npt.NDArray[np.int64]

def accuracy_span() -> AccuracySpan: ...
def sun_xyz(
    jd: _Instants,
    frame: FrameName = ...,
    time: _TimeArgument = ...,
    velocity: _Flag = ...,
    jobs: _Jobs = ...,
    out: Optional[_Float64Array] = ...,
) -> _Float64Array: ...
def sun_cartesian(
    jd: _Instants,
    frame: FrameName = ...,
    time: _TimeArgument = ...,
    velocity: _Flag = ...,
    jobs: _Jobs = ...,
) -> CartesianRepresentation: ...
@overload
def julian_day(year: _Int, month: _Int, day: _Float) -> _Float64: ...
@overload
def julian_day(
    year: Union[_Int, _IntArray], month: Union[_Int, _IntArray], day: _FloatArray
) -> _Float64Array: ...
@overload
def julian_day(
    year: Union[_Int, _IntArray], month: _IntArray, day: Union[_Float, _FloatArray]
) -> _Float64Array: ...
@overload
def julian_day(
    year: _IntArray, month: Union[_Int, _IntArray], day: Union[_Float, _FloatArray]
) -> _Float64Array: ...
@overload
def calendar_date(jd: _Float) -> Tuple[np.int64, np.int64, _Float64]: ...
@overload
def calendar_date(jd: _FloatArray) -> Tuple[_Int64Array, _Int64Array, _Float64Array]: ...
@overload
def calendar_date(
    jd: _Time,
) -> Tuple[Union[np.int64, _Int64Array], Union[np.int64, _Int64Array],
           Union[_Float64, _Float64Array]]: ...
@overload
def delta_t(jd: _Float) -> _Float64: ...
@overload
def delta_t(jd: _FloatArray) -> _Float64Array: ...
@overload
def delta_t(jd: _Time) -> Union[_Float64, _Float64Array]: ...
@overload
def tt_from_ut(jd: _Float) -> _Float64: ...
@overload
def tt_from_ut(jd: _FloatArray) -> _Float64Array: ...
@overload
def tt_from_ut(jd: _Time) -> Union[_Float64, _Float64Array]: ...
def frames() -> Tuple[FrameName, ...]: ...
def formats() -> Tuple[FormatName, ...]: ...
def time_scales() -> Tuple[TimeName, ...]: ...
def frame_description(frame: FrameName) -> str: ...
# The five answers (year, month, day, lines, step), or the dated form (start, with stop
# or lines, and step): one signature, the run checks which.
def table(
    year: Optional[Union[_Int, str]] = ...,
    month: Optional[Union[_Int, str]] = ...,
    day: Optional[Union[_Float, str]] = ...,
    lines: Optional[Union[_Int, str]] = ...,
    step: Optional[_Step] = ...,
    *,
    start: Optional[_Instant] = ...,
    stop: Optional[_Instant] = ...,
    format: FormatName = ...,
    frame: FrameName = ...,
    velocity: _Flag = ...,
    time: _TimeArgument = ...,
    date_column: _Flag = ...,
    jobs: _Jobs = ...,
) -> str: ...
