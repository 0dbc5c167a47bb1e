# SPDX-License-Identifier: MIT
"""Uses of suncoord that fail when run: mypy and pyright must reject each line marked
"# rejected [mypy's error code] [pyright's rule]", with those errors, and no other line
(test_typing.py)."""

import numpy as np

import suncoord

suncoord.sun_xyz("2451545")  # rejected [arg-type] [reportArgumentType]: a str is no Julian Day
suncoord.sun_xyz(["2451545", "2451546"])  # rejected [arg-type] [reportArgumentType]: nor a list of them
suncoord.sun_xyz(2451545.0, frame="icrs")  # rejected [arg-type] [reportArgumentType]: no such frame
suncoord.sun_xyz(2451545.0, time="tdb")  # rejected [arg-type] [reportArgumentType]: no such time scale
suncoord.sun_xyz(2451545.0, jobs=1.5)  # rejected [arg-type] [reportArgumentType]: jobs is a whole number
suncoord.sun_xyz(2451545.0, jobs="4")  # rejected [arg-type] [reportArgumentType]: jobs is a whole number
suncoord.sun_xyz(2451545.0, out=[0.0, 0.0, 0.0])  # rejected [arg-type] [reportArgumentType]: out is an array
suncoord.sun_xyz(np.zeros(3, dtype=np.complex128))  # rejected [arg-type] [reportArgumentType]: complex numbers
suncoord.table(2000, 1, 1.5, 10, 1.0, format="xml")  # rejected [arg-type] [reportArgumentType]: no such format
suncoord.table(2000, 1, 1.5, 10, 1.0, encoding="utf-8")  # rejected [call-arg] [reportCallIssue]: no such argument
suncoord.table(2000, 1, 1.5, 10, 1.0, "csv")  # rejected [misc] [reportCallIssue]: the options are by keyword
suncoord.table(start=2451545.0, lines=3)  # rejected [arg-type] [reportArgumentType]: a Julian Day is no start
suncoord.table(start="2025-01-01", lines=3, step=[1.0])  # rejected [arg-type] [reportArgumentType]: a step is no list
suncoord.julian_day(2000.0, 1, 1.5)  # rejected [call-overload] [reportCallIssue]: the year is an integer
suncoord.frame_description("Classic")  # rejected [arg-type] [reportArgumentType]: names are exact
scalar = suncoord.julian_day(2000, 1, 1.5)
scalar[0]  # rejected [index] [reportIndexIssue]: a scalar call gives a scalar
span = suncoord.accuracy_span()
span["frames"]["date"]["largest"]  # rejected [typeddict-item] [reportGeneralTypeIssues]: no such figure
suncoord.sun_cartesian(2451545.0, time="tdb")  # rejected [arg-type] [reportArgumentType]: no such time scale
suncoord.sun_cartesian(2451545.0, out=None)  # rejected [call-arg] [reportCallIssue]: sun_cartesian has no out
