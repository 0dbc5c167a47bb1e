#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The library's UTC against ERFA's (pyerfa's utctai then taitt) over 1960-2030: every
# minute of every day that ends in a leap second or a jump of TAI - UTC, with the
# instants inside the leap second, and 10^5 instants drawn at random (a fixed seed).
#
#   utc_against_erfa.py PROBE    (PROBE: the build's utc_probe)
#
# Compared:
#   - the Julian Day in TT, exactly: ERFA gives it in two parts (the UTC Julian Day,
#     then the change in days), the library as one double; the nearest double to ERFA's
#     sum is the library's.
#   - TT - UTC in seconds, within 1 microsecond: ERFA holds it as the second part of its
#     two-part Julian Day in days, its day fraction added and taken away again, so the
#     two agree to about 1e-11 s, not to the bit.
#   - the length of the day in its own seconds, within 1 microsecond, from ERFA's
#     TAI - UTC at 0 h, 12 h and the next 0 h (rounded sums, as above).
# Exit status 0 when every case agrees; 77 (skipped) without pyerfa or numpy.
import subprocess
import warnings
import sys

try:
    import erfa
    import numpy as np
except ImportError:
    print("pyerfa or numpy missing: skipped")
    sys.exit(77)

# ERFA warns of a "dubious year" after its table's expiry; TAI - UTC stays 37 s there.
warnings.simplefilter("ignore")
TOLERANCE_S = 1e-6
DAY_S = 86400.0


def leap_days():
    """(year, month, day) of the last day before each change of the table from 1961."""
    days = []
    for year, month, _ in erfa.leap_seconds.get()[1:]:
        jd1, jd2 = erfa.cal2jd(year, month, 1)
        y, m, d, _ = erfa.jd2cal(jd1 - 1.0, jd2)
        days.append((int(y), int(m), int(d)))
    return days


def day_length(y, m, d):
    dat0 = erfa.dat(y, m, d, 0.0)
    dlod = 2.0 * (erfa.dat(y, m, d, 0.5) - dat0)
    jd1, jd2 = erfa.cal2jd(y, m, d)
    ny, nm, nd, _ = erfa.jd2cal(jd1 + 1.0, jd2)
    return DAY_S + (erfa.dat(ny, nm, nd, 0.0) - (dat0 + dlod))


def instants():
    jds = []
    for y, m, d in leap_days():
        for minute in range(24 * 60):
            jds.append(erfa.dtf2d("UTC", y, m, d, minute // 60, minute % 60, 0.0))
        # Inside the leap second (or the last second of a shortened day).
        extra = day_length(y, m, d) - DAY_S
        for sec in (59.0, 59.5, 59.999, 60.0 + extra * 0.5, 60.0 + extra * 0.999):
            if sec < 60.0 + extra:
                jds.append(erfa.dtf2d("UTC", y, m, d, 23, 59, sec))
    leap = len(jds)
    start = sum(erfa.cal2jd(1960, 1, 1))
    stop = sum(erfa.cal2jd(2031, 1, 1))
    rng = np.random.Generator(np.random.PCG64(20270105))
    random = start + (stop - start) * rng.random(100000)
    jds = [a + b for a, b in jds] + list(random)
    return leap, np.array(jds)


def main():
    leap, jd = instants()
    text = "".join(repr(float(x)) + "\n" for x in jd)
    out = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True)
    rows = [line.split() for line in out.stdout.splitlines()]
    assert len(rows) == len(jd), "the probe wrote %d lines for %d" % (len(rows), len(jd))
    ours_offset = np.array([float.fromhex(r[0]) for r in rows])
    ours_tt = np.array([float.fromhex(r[1]) for r in rows])
    ours_length = np.array([float.fromhex(r[2]) for r in rows])
    tai1, tai2 = erfa.utctai(jd, np.zeros_like(jd))
    tt1, tt2 = erfa.taitt(tai1, tai2)
    ref_tt = tt1 + tt2
    ref_offset = ((tt1 - jd) + tt2) * DAY_S
    ref_length = np.array([day_length(*erfa.jd2cal(x, 0.0)[:3]) for x in jd])

    failures = 0
    tt_differ = np.nonzero(ours_tt != ref_tt)[0]
    for k in tt_differ[:10]:
        print("JD %r: TT %r, ERFA %r" % (jd[k], ours_tt[k], ref_tt[k]))
    failures += len(tt_differ)
    offset_error = np.abs(ours_offset - ref_offset)
    for k in np.nonzero(offset_error > TOLERANCE_S)[0][:10]:
        print("JD %r: TT - UTC %r s, ERFA %r s" % (jd[k], ours_offset[k], ref_offset[k]))
    failures += int(np.count_nonzero(offset_error > TOLERANCE_S))
    length_error = np.abs(ours_length - ref_length)
    for k in np.nonzero(length_error > TOLERANCE_S)[0][:10]:
        print("JD %r: day of %r s, ERFA %r s" % (jd[k], ours_length[k], ref_length[k]))
    failures += int(np.count_nonzero(length_error > TOLERANCE_S))
    print("%d instants (%d on the %d days of a leap second or a jump, %d at random): "
          "%d Julian Days in TT differ; largest difference of TT - UTC %.3g s, of the "
          "day's length %.3g s" % (len(jd), leap, len(leap_days()), len(jd) - leap,
                                    len(tt_differ), offset_error.max(), length_error.max()))
    print("ok" if failures == 0 else "FAILED: %d disagreements" % failures)
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
