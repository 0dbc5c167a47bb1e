# SPDX-License-Identifier: MIT
from typing import Literal, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

FrameName = Literal["classic", "j2000", "ecliptic-j2000", "ecliptic_j2000", "b1950", "date"]
TimeName = Literal["tt", "ut"]
_Real = Union[float, int, np.floating, np.integer]
_RealLike = Union[_Real, npt.ArrayLike]
_IntLike = Union[int, np.integer, npt.ArrayLike]

def sun_xyz(
    jd: _RealLike,
    frame: FrameName = ...,
    time: TimeName = ...,
    velocity: bool = ...,
    jobs: Optional[int] = ...,
) -> npt.NDArray[np.float64]: ...
def julian_day(
    year: _IntLike, month: _IntLike, day: _RealLike
) -> Union[np.float64, npt.NDArray[np.float64]]: ...
def calendar_date(
    jd: _RealLike,
) -> Tuple[
    Union[np.int64, npt.NDArray[np.int64]],
    Union[np.int64, npt.NDArray[np.int64]],
    Union[np.float64, npt.NDArray[np.float64]],
]: ...
def delta_t(jd: _RealLike) -> Union[np.float64, npt.NDArray[np.float64]]: ...
def tt_from_ut(jd: _RealLike) -> Union[np.float64, npt.NDArray[np.float64]]: ...
def frames() -> Tuple[str, ...]: ...
def frame_description(frame: FrameName) -> str: ...
def table(
    year: Union[int, str],
    month: Union[int, str],
    day: Union[float, str],
    lines: Union[int, str],
    step: Union[float, str],
    *,
    format: Literal["table", "csv", "json"] = ...,
    frame: FrameName = ...,
    velocity: bool = ...,
    time: TimeName = ...,
    jobs: Optional[int] = ...,
) -> str: ...
