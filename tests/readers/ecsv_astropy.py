# SPDX-License-Identifier: MIT
"""--format=ecsv read back by astropy's ECSV reader: the units, the metadata and every
value bit for bit, against the golden trace and against the rows' own text."""

import os
import sys

import common

try:
    import numpy
    from astropy import units
    from astropy.table import Table
except ImportError as missing:
    print("astropy not found (Debian: python3-astropy): skipped:", missing)
    sys.exit(common.SKIP)

PROGRAM, DATA, VERSION = common.arguments()
failures = common.Failures()
check = failures.check


def read(args):
    """The program's ECSV for args, read by astropy; and its text."""
    text = common.run(PROGRAM, ["--format=ecsv", "--quiet"] + args)
    path = common.write_temporary(text, ".ecsv")
    try:
        table = Table.read(path, format="ascii.ecsv")
    finally:
        os.remove(path)
    return table, text


# Every golden Julian Day: the table's coordinates are the trace's final x, y, z, bit for
# bit, after astropy has read them (j2000 is the classic frame by its name).
for jd, x, y, z in common.golden_rows(DATA):
    table, _ = read(["--frame=j2000", "--jd=" + repr(jd), "1", "0"])
    check(len(table) == 1, "one row at %r" % jd)
    row = table[0]
    for name, golden in (("jd_tt", jd), ("x", x), ("y", y), ("z", z)):
        check(common.same(row[name], golden), "%s at JD %r: %r, golden %r" %
              (name, jd, row[name], golden))

# Units, datatypes, descriptions and metadata of each frame and time scale; every value
# as the text of its row reads.
CASES = [
    (["--frame=classic"], "classic", "tt", False),
    (["--frame=j2000", "--velocity"], "j2000", "tt", True),
    (["--frame=ecliptic-j2000", "--velocity", "--time=ut"], "ecliptic-j2000", "ut", True),
    (["--frame=b1950", "--time=ut"], "b1950", "ut", False),
    (["--frame=date", "--velocity"], "date", "tt", True),
]
for options, frame, scale, velocity in CASES:
    what = " ".join(options)
    # 1790 to 2210 every 1000.25 days: both sides of the span, quarter days.
    table, text = read(options + ["1790", "1", "1.0", "154", "1000.25"])
    jd_name = "jd_" + scale
    names = [jd_name, "x", "y", "z"] + (["vx", "vy", "vz"] if velocity else [])
    check(table.colnames == names, "%s: columns %r" % (what, table.colnames))
    expected_units = {jd_name: units.day, "x": units.AU, "y": units.AU, "z": units.AU,
                      "vx": units.AU / units.day, "vy": units.AU / units.day,
                      "vz": units.AU / units.day}
    for name in table.colnames:
        column = table[name]
        check(column.unit == expected_units[name], "%s: unit of %s is %r" %
              (what, name, column.unit))
        check(column.dtype == numpy.float64, "%s: dtype of %s is %r" %
              (what, name, column.dtype))
        check(bool(column.description), "%s: %s has no description" % (what, name))
    meta = table.meta
    check(meta.get("frame") == frame, "%s: meta frame %r" % (what, meta.get("frame")))
    check(meta.get("time_scale") == scale, "%s: meta time_scale %r" %
          (what, meta.get("time_scale")))
    check("Newcomb" in meta.get("theory", ""), "%s: meta theory %r" % (what, meta.get("theory")))
    check(meta.get("suncoord_version") == VERSION, "%s: meta version %r" %
          (what, meta.get("suncoord_version")))
    span = meta.get("accuracy_span", {})
    # 1800 January 1.0 and 2200 January 1.0 (Gregorian) as Julian Days.
    check(span.get("jd_from") == 2378496.5 and span.get("jd_to") == 2524593.5,
          "%s: span %r" % (what, span))
    check(span.get("from") == "1800-01-01" and span.get("to") == "2200-01-01",
          "%s: span dates %r" % (what, span))
    # The frame's largest error over the span (docs/accuracy.md: 0.623" in J2000.0 and
    # its ecliptic, 0.766" in B1950.0, 2.305" in the frame of date against IAU 2006).
    expected = {"date": 2.31, "b1950": 0.77}.get(frame, 0.62)
    check(span.get("max_error_arcsec") == expected, "%s: span error %r" % (what, span))
    header, rows = common.csv_rows(text)
    check(header == names, "%s: CSV header %r" % (what, header))
    check(len(rows) == len(table) == 154, "%s: %d rows, %d read" % (what, len(rows), len(table)))
    for row, read_row in zip(rows, table):
        for k, name in enumerate(names):
            check(common.same(read_row[name], row[k]), "%s: %s %r read as %r" %
                  (what, name, row[k], read_row[name]))
    # A quantity in other units, by the unit of the file.
    km = table["x"].quantity.to(units.km)
    check(abs(km[0].value - rows[0][1] * 149597870.7) < 1e-3, "%s: x in km %r" % (what, km[0]))

# Values that are not numbers: inf and nan read back as such.
table, _ = read(["--jd=0", "3", "1e308"])
check(numpy.isinf(table["jd_tt"][2]) and table["jd_tt"][2] > 0, "jd inf: %r" % table["jd_tt"][2])
check(numpy.isnan(table["x"][2]), "x nan: %r" % table["x"][2])

failures.finish()
