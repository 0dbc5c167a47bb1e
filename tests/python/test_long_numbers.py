# SPDX-License-Identifier: MIT
"""table() reads a day of ten million characters and more to the double it means: the
digits' positions and the exponent cancel, however far apart they are. Its table is the
program's for the short form of the same number, and starts at the published Julian Day
of its date."""

import subprocess

import pytest

import suncoord

TEN_MILLION_ZEROS = "0" * 10**7

# (the long day, the same number written short, the Julian Day of 2000 January that day:
# 2000 January 1.0 is JD 2451544.5)
CASES = [
    ("0." + TEN_MILLION_ZEROS + "1e10000001", "1", 2451544.5),
    # 10^7 + 1 ones: 1.11... 10^-308, nothing beside 2451543.5.
    ("1" * (10**7 + 1) + "e-10000308", "0", 2451543.5),
    ("1" + TEN_MILLION_ZEROS + "e-10000000", "1", 2451544.5),
    ("0." + "0" * 200000 + "15e200001", "1.5", 2451545.0),
    ("-0." + TEN_MILLION_ZEROS + "25e10000001", "-2.5", 2451541.0),
    # 19 digits just above half the least subnormal.
    ("2.470328229206232721e-324", "0", 2451543.5),
]


@pytest.mark.parametrize("day, short, jd", CASES, ids=range(len(CASES)))
def test_a_long_day_reads_as_its_short_form(program, day, short, jd):
    table = suncoord.table(2000, 1, day, 3, 1)
    expected = subprocess.run([program, "2000", "1", short, "3", "1"], capture_output=True,
                              check=True).stdout
    assert table.encode("ascii") == expected
    assert float(table.split()[0]) == jd
