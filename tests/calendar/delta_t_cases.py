#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes delta_t_cases.inc: Delta T at chosen instants of 1620-2200, from the
# published formulas and the published yearly values, evaluated here in exact
# rational arithmetic. Each operation of the documented grouping is rounded once
# to the nearest double (ties to even), as IEEE arithmetic does:
#   year fraction   y = Y + (jd - J0) / (J1 - J0), J0 and J1 January 1.0 of Y and
#                   Y + 1 (Gregorian), from a day count of this script's own
#   1620-2025       a + (y - Y) (b - a), a and b the published values of Y, Y + 1
#   2025-2050       F(y) + (A - F(2025)) ((2050 - y) / (2050 - 2025)),
#                   F(y) = 62.92 + 0.32217 t + 0.005589 t^2, t = y - 2000,
#                   A the published value of 2025
#   2050-2150       P(y) - 0.5628 (2150 - y)
#   from 2150       P(y) = -20 + 32 u^2, u = (y - 1820) / 100
# Each constant is the double nearest its digits. The instants are chosen where
# another grouping of the same formula gives another double, so that a
# regrouped sum shows.
#
#   /usr/bin/python3 tests/calendar/delta_t_cases.py > tests/calendar/delta_t_cases.inc
import math
import os
import sys
from fractions import Fraction as F


def nearest(x):
    """The double nearest the rational x, ties to even."""
    x = F(x)
    if x == 0:
        return 0.0
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2) ** e > x:
        e -= 1
    # 2^e <= x < 2^(e+1): 53 bits of mantissa.
    scaled = x / F(2) ** (e - 52)
    m = math.floor(scaled)
    rest = scaled - m
    if rest > F(1, 2) or (rest == F(1, 2) and m % 2 == 1):
        m += 1
    return sign * math.ldexp(m, e - 52)


def r(x):
    """x rounded to a double and back to an exact rational."""
    return F(nearest(x))


def const(digits):
    return r(F(digits))


def january_first(year):
    """Julian Day of January 1.0 of a Gregorian year (year >= 1)."""
    before = year - 1
    days = 365 * before + before // 4 - before // 100 + before // 400
    # 0001 January 1.0 (proleptic Gregorian) is Julian Day 1721425.5.
    return F(days) + F(3442851, 2)


def year_of(jd):
    year = 1620
    while january_first(year + 1) <= jd:
        year += 1
    return year


def decimal_year(jd):
    year = year_of(jd)
    j0 = january_first(year)
    j1 = january_first(year + 1)
    return year, r(F(year) + r(r(jd - j0) / r(j1 - j0)))


def published():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                        "delta_t_published.txt")
    if not os.path.exists(path):
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                            "references", "delta_t_published.txt")
    values = {}
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            year, seconds = line.split()
            values[int(year)] = const(seconds)
    return values


TABLE = published()


def parabola(y):
    u = r(r(y - 1820) / 100)
    return r(const("-20") + r(32 * r(u * u)))


def forecast(y):
    t = r(y - 2000)
    return r(r(const("62.92") + r(const("0.32217") * t)) + r(const("0.005589") * r(t * t)))


def delta_t(jd, regrouped=False):
    year, y = decimal_year(jd)
    if y <= 2025:
        whole = math.floor(y)
        a = TABLE[whole]
        b = TABLE.get(whole + 1, a)
        f = r(y - whole)
        if regrouped:  # a (1 - f) + f b
            return r(r(a * r(1 - f)) + r(f * b))
        return r(a + r(f * r(b - a)))
    if y < 2050:
        offset = r(TABLE[2025] - forecast(F(2025)))
        return r(forecast(y) + r(offset * r(r(2050 - y) / r(2050 - 2025))))
    if y < 2150:
        if regrouped:  # P - (0.5628 * 2150 - 0.5628 y)
            k = const("0.5628")
            return r(parabola(y) - r(r(k * 2150) - r(k * y)))
        return r(parabola(y) - r(const("0.5628") * r(2150 - y)))
    return parabola(y)


def instants(first_year, last_year, per_year):
    """Instants spread over the years, on quarters of a day."""
    out = []
    for year in range(first_year, last_year + 1):
        j0 = january_first(year)
        length = january_first(year + 1) - j0
        for k in range(per_year):
            quarter_days = (int(length * 4) * (2 * k + 1)) // (2 * per_year) + (year % 7)
            out.append(j0 + F(quarter_days, 4))
    return out


def main():
    cases = []
    # The yearly table: where the two forms of the interpolation differ.
    shown = 0
    for jd in instants(1620, 2024, 6):
        if delta_t(jd) != delta_t(jd, regrouped=True) and shown < 60:
            cases.append(jd)
            shown += 1
    # The forecast to 2050, a few.
    cases += instants(2025, 2049, 1)[::3]
    # The join to the parabola: where its two forms differ.
    shown = 0
    for jd in instants(2050, 2149, 6):
        if delta_t(jd) != delta_t(jd, regrouped=True) and shown < 60:
            cases.append(jd)
            shown += 1
    # The parabola, a few.
    cases += instants(2150, 2200, 1)[::5]
    # January 1.0 of some years: the published values themselves.
    cases += [january_first(y) for y in (1620, 1700, 1800, 1900, 2000, 2024, 2025)]

    out = sys.stdout
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Written by delta_t_cases.py (exact rational arithmetic, each operation of the\n")
    out.write("// documented grouping rounded once): {Julian Day (UT), Delta T (s)}.\n")
    for jd in cases:
        value = nearest(delta_t(jd))
        out.write("{%s, %s},  // %s\n" % (nearest(jd).hex(), value.hex(), repr(value)))


if __name__ == "__main__":
    main()
