# SPDX-License-Identifier: MIT
"""The records read by pandas: ECSV with comment='#', CSV and JSON Lines; every column
float64 (the Julian Day too, even on whole days), the values bit for bit."""

import io
import sys

import common

try:
    import numpy
    import pandas
except ImportError as missing:
    print("pandas not found (Debian: python3-pandas): skipped:", missing)
    sys.exit(common.SKIP)

PROGRAM, DATA, VERSION = common.arguments()
failures = common.Failures()
check = failures.check


def read_ecsv(text):
    return pandas.read_csv(io.StringIO(text), comment="#", float_precision="round_trip")


# Every golden Julian Day, in ECSV, CSV and JSON Lines.
for jd, x, y, z in common.golden_rows(DATA):
    args = ["--quiet", "--jd=" + repr(jd), "1", "0"]
    frames = {
        "ecsv": read_ecsv(common.run(PROGRAM, ["--format=ecsv"] + args)),
        "csv": pandas.read_csv(io.StringIO(common.run(PROGRAM, ["--format=csv"] + args)),
                               float_precision="round_trip"),
        "json": pandas.read_json(io.StringIO(common.run(PROGRAM, ["--format=json"] + args)),
                                 lines=True, precise_float=True),
    }
    for kind, frame in frames.items():
        check(list(frame.columns) == ["jd_tt", "x", "y", "z"], "%s columns %r" %
              (kind, list(frame.columns)))
        if len(frame) != 1:
            check(False, "%s: %d rows at %r" % (kind, len(frame), jd))
            continue
        for name, golden in (("jd_tt", jd), ("x", x), ("y", y), ("z", z)):
            value = frame[name][0]
            # JSON has no NaN: null reads as NaN.
            check(common.same(value, golden), "%s %s at JD %r: %r, golden %r" %
                  (kind, name, jd, value, golden))

# Whole Julian Days, UT, velocity: float64 columns named as the ECSV header says, the
# values as the rows' text reads.
text = common.run(PROGRAM, ["--format=ecsv", "--time=ut", "--velocity", "--frame=ecliptic-j2000",
                            "--jd=2451545", "500", "1"])
frame = read_ecsv(text)
header, rows = common.csv_rows(text)
check(list(frame.columns) == ["jd_ut", "x", "y", "z", "vx", "vy", "vz"],
      "columns %r" % list(frame.columns))
check(header == list(frame.columns), "CSV header %r" % header)
for name in frame.columns:
    check(frame[name].dtype == numpy.float64, "dtype of %s: %r" % (name, frame[name].dtype))
check(len(frame) == len(rows) == 500, "%d rows" % len(frame))
for i, row in enumerate(rows):
    for k, name in enumerate(frame.columns):
        check(common.same(frame[name][i], row[k]), "%s row %d: %r read as %r" %
              (name, i, row[k], frame[name][i]))
# Read as pandas reads by default, the whole Julian Days are still real numbers.
plain = pandas.read_csv(io.StringIO(text), comment="#")
check(plain["jd_ut"].dtype == numpy.float64, "default jd_ut dtype %r" % plain["jd_ut"].dtype)
check(plain["jd_ut"][0] == 2451545.0, "default jd_ut %r" % plain["jd_ut"][0])

failures.finish()
