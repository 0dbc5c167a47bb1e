#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The library's date and time of a Julian Day (format_date_time) against ERFA's
# (pyerfa's d2dtf with 3 decimals) and against the exact nearest millisecond, worked out
# here in rational arithmetic from the double's binary value:
#   - a table of dates: ERFA's dtf2d of hand-picked instants (the reform of 1582, years 0
#     and -1, -4000, 9999, ends of months and of leap years);
#   - Julian Days exactly halfway between two milliseconds (42.1875 s apart in a day of
#     86400 s, 5400.0625 s in one of 86401 s), and the doubles next to those of the days
#     around JD 0, a few 1e-8 ms from the tie;
#   - 10^5 Julian Days drawn at random (a fixed seed) over the years -4000 to +10000, TT;
#   - in UTC, 10^5 drawn over 1972-2030 and, for every leap second from 1972, its
#     instants every 50 ms from 23:59:59 to the next 00:00:01, and either side of
#     23:59:59.9995 and 23:59:60.9995.
#
#   date_time_against_erfa.py PROBE    (PROBE: the build's date_time_probe)
#
# The library must give the exact nearest millisecond (the later at a tie) every time.
# ERFA rounds its double day fraction to seconds and then to milliseconds, two roundings
# of doubles: where it differs from the exact nearest, the exact instant must lie within
# 1e-5 ms of a half millisecond (the error of those doubles), and ERFA's answer must be
# the other millisecond of that tie. The first three such cases of each group are
# printed with their reason, and the count.
# Exit status 0 when every case agrees; 77 (skipped) without pyerfa or numpy.
import subprocess
import sys
import warnings
from fractions import Fraction

try:
    import erfa
    import numpy as np
except ImportError:
    print("pyerfa or numpy missing: skipped")
    sys.exit(77)

warnings.simplefilter("ignore")  # ERFA's "dubious year" after its table's expiry
MS_PER_DAY = 86400000
NEAR_TIE_MS = Fraction(1, 100000)


def jd_of(scale, y, m, d, hour, minute, sec):
    a, b = erfa.dtf2d(scale, y, m, d, hour, minute, sec)
    return float(a + b)


def table_of_dates():
    cases = []
    for y, m, d in [(1582, 10, 4), (1582, 10, 14), (1582, 10, 15), (0, 1, 1), (0, 2, 29),
                    (0, 3, 1), (-1, 12, 31), (-1, 1, 1), (-4000, 1, 1), (1, 1, 1),
                    (1900, 2, 28), (1900, 3, 1), (2000, 2, 29), (2000, 12, 31),
                    (2025, 3, 20), (9999, 12, 31)]:
        for hour, minute, sec in [(0, 0, 0.0), (9, 1, 25.5), (12, 0, 0.0), (23, 59, 59.0)]:
            cases.append(("tt", jd_of("TT", y, m, d, hour, minute, sec)))
    return cases


def leap_second_days():
    """(y, m, d) of each day from 1972 that ends in a leap second."""
    days = []
    for y, m, _ in erfa.leap_seconds.get():
        if y < 1972 or (y == 1972 and m == 1):
            continue
        a, b = erfa.cal2jd(y, m, 1)
        py, pm, pd, _ = erfa.jd2cal(a - 1.0, b)
        days.append((int(py), int(pm), int(pd)))
    return days


def around_leap_seconds():
    cases = []
    for y, m, d in leap_second_days():
        a, b = erfa.cal2jd(y, m, d)
        start = float(a + b)  # 0 h of the day
        for k in range(60):  # 23:59:59.000 .. 00:00:01.950, every 50 ms
            ms = 86399000 + 50 * k
            jd = start + Fraction(ms, 86401000)
            cases.append(("utc", float(jd)))
        for ms2 in (2 * 86399999 + 1, 2 * 86400999 + 1):  # the ties at .9995, doubled
            tie = start + Fraction(ms2, 2 * 86401000)
            near = float(tie)
            cases.append(("utc", near))
            cases.append(("utc", float(np.nextafter(near, np.inf))))
            cases.append(("utc", float(np.nextafter(near, -np.inf))))
    return cases


def exact_ties():
    """Julian Days exactly halfway between two milliseconds: in days of 86400 s the
    fractions (2j + 1) / 2048 of a day (42.1875 s apart), in a day of 86401 s the
    fractions (2j + 1) / 16."""
    cases = []
    for day in (-1.0, 0.0, 1721059.0, 2299160.0, 2451545.0, 5373484.0):
        cases += [("tt", day + (2 * j + 1) / 2048.0) for j in range(1024)]
    for y, m, d in leap_second_days():
        a, b = erfa.cal2jd(y, m, d)
        cases += [("utc", float(a + b) + (2 * j + 1) / 16.0) for j in range(8)]
    return cases


def beside_ties():
    """The doubles next to the exact ties of the first days of the Julian period, where
    doubles are close enough (1e-16 day, 1e-8 ms) to fall within ERFA's rounding of a
    tie: each is a millisecond's nearest on its own side."""
    cases = []
    for sign in (1.0, -1.0):
        for j in range(1024):
            tie = sign * (2 * j + 1) / 2048.0
            cases.append(("tt", float(np.nextafter(tie, np.inf))))
            cases.append(("tt", float(np.nextafter(tie, -np.inf))))
    return cases


def random_cases(rng):
    a, b = erfa.cal2jd(-4000, 1, 1)
    c, e = erfa.cal2jd(10000, 1, 1)
    tt = rng.uniform(a + b, c + e, 100000)
    a, b = erfa.cal2jd(1972, 1, 1)
    c, e = erfa.cal2jd(2030, 1, 1)
    utc = rng.uniform(a + b, c + e, 100000)
    return [("tt", float(x)) for x in tt] + [("utc", float(x)) for x in utc]


def day_length_ms(jdn):
    """The length of the UTC day of Julian Day Number jdn in ms (1972 on), from ERFA's dat."""
    y, m, d, _ = erfa.jd2cal(jdn - 0.5, 0.0)
    ny, nm, nd, _ = erfa.jd2cal(jdn + 0.5, 0.0)
    jump = erfa.dat(ny, nm, nd, 0.0) - erfa.dat(y, m, d, 0.0)
    return MS_PER_DAY + round(jump) * 1000


def exact_nearest(scale, jd, lengths):
    """(Julian Day Number, ms of the day), the ms nearest jd exactly, the later at a tie."""
    x = Fraction(jd) + Fraction(1, 2)
    jdn = x.numerator // x.denominator
    length = MS_PER_DAY
    if scale == "utc":
        if jdn not in lengths:
            lengths[jdn] = day_length_ms(jdn)
        length = lengths[jdn]
    elapsed = (x - jdn) * length
    ms = (elapsed + Fraction(1, 2)).__floor__()
    if ms >= length:
        return jdn + 1, ms - length, elapsed
    return jdn, ms, elapsed


def exact_nearest_other(scale, jd, lengths):
    """The millisecond on the other side of the half millisecond nearest jd."""
    x = Fraction(jd) + Fraction(1, 2)
    jdn = x.numerator // x.denominator
    length = lengths.get(jdn, MS_PER_DAY) if scale == "utc" else MS_PER_DAY
    elapsed = (x - jdn) * length
    tie = (elapsed - Fraction(1, 2)).__round__() + Fraction(1, 2)
    ms = tie.__floor__() if elapsed >= tie else tie.__ceil__()
    if ms >= length:
        return jdn + 1, ms - length
    return jdn, ms


def text_of(jdn, ms):
    y, m, d, _ = erfa.jd2cal(jdn - 0.5, 0.0)
    y, m, d = int(y), int(m), int(d)
    milli = ms % 1000
    in_day = min(ms, MS_PER_DAY - 1000) // 1000
    hour, minute = in_day // 3600, in_day // 60 % 60
    second = in_day % 60 + (ms // 1000 - in_day)
    year = f"{y:04d}" if 0 <= y <= 9999 else f"{'-' if y < 0 else '+'}{abs(y):04d}"
    return f"{year}-{m:02d}-{d:02d}T{hour:02d}:{minute:02d}:{second:02d}.{milli:03d}"


def erfa_texts(cases):
    texts = []
    for scale in ("tt", "utc"):
        idx = [k for k, (s, _) in enumerate(cases) if s == scale]
        jd = np.array([cases[k][1] for k in idx])
        y, m, d, f = erfa.d2dtf(scale.upper(), 3, jd, np.zeros_like(jd))
        for n, k in enumerate(idx):
            yy = int(y[n])
            year = f"{yy:04d}" if 0 <= yy <= 9999 else f"{'-' if yy < 0 else '+'}{abs(yy):04d}"
            texts.append((k, f"{year}-{int(m[n]):02d}-{int(d[n]):02d}T{int(f['h'][n]):02d}:"
                             f"{int(f['m'][n]):02d}:{int(f['s'][n]):02d}.{int(f['f'][n]):03d}"))
    texts.sort()
    return [t for _, t in texts]


def main():
    probe = sys.argv[1]
    rng = np.random.default_rng(20270105)
    groups = [("table of dates", table_of_dates()), ("leap seconds", around_leap_seconds()),
              ("exact ties", exact_ties()), ("beside the ties", beside_ties()),
              ("random", random_cases(rng))]
    cases = [c for _, g in groups for c in g]
    request = "".join(f"{s} {jd.hex()}\n" for s, jd in cases)
    run = subprocess.run([probe], input=request, capture_output=True, text=True, check=True)
    library = run.stdout.splitlines()
    erfa_text = erfa_texts(cases)
    lengths = {}
    failures = 0
    erfa_differs = 0
    start = 0
    for name, group in groups:
        differs_here = 0
        for k in range(start, start + len(group)):
            scale, jd = cases[k]
            jdn, ms, elapsed = exact_nearest(scale, jd, lengths)
            exact = text_of(jdn, ms)
            if library[k] != exact:
                failures += 1
                print(f"FAIL {scale} {jd.hex()} ({jd!r}): library {library[k]}, exact {exact}")
            if erfa_text[k] != exact:
                erfa_differs += 1
                differs_here += 1
                half = elapsed - elapsed.__floor__() - Fraction(1, 2)
                # The other millisecond of the tie, on the same day.
                other = text_of(*exact_nearest_other(scale, jd, lengths))
                if abs(half) >= NEAR_TIE_MS or erfa_text[k] != other:
                    failures += 1
                    print(f"FAIL {scale} {jd.hex()}: ERFA {erfa_text[k]}, exact {exact}, "
                          f"{float(half):+.3g} ms from a tie")
                elif differs_here <= 3:
                    print(f"ERFA rounds across a tie: {scale} {jd!r}: ERFA {erfa_text[k]}, "
                          f"exact {exact} ({float(half):+.3g} ms from the half millisecond; "
                          f"ERFA's day fraction is a rounded double)")
        print(f"{name}: {len(group)} cases, ERFA differs in {differs_here}"
              f"{' (each across a tie, as above)' if differs_here else ''}")
        start += len(group)
    print(f"{len(cases)} cases: library and exact differ in {failures}, ERFA and exact in "
          f"{erfa_differs}")
    return 1 if failures else 0


sys.exit(main())
