#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes far_dates.inc: dates about the end of February of far years and their
# Julian Days, from a day count of this script's own in integers: the Gregorian
# calendar from 1582 October 15, the Julian calendar before it, astronomical
# years (0 is 1 BC), Julian Day 0 at -4712 January 1.5 (Julian).
#
#   /usr/bin/python3 tests/calendar/far_dates.py > tests/calendar/far_dates.inc
import sys
from fractions import Fraction as F

MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def gregorian_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def julian_leap(year):
    return year % 4 == 0


def gregorian(year):
    return (year, 10, 15) >= (1582, 10, 15)


def days_before_month(year, month, leap):
    days = sum(MONTH_DAYS[: month - 1])
    if leap and month > 2:
        days += 1
    return days


def julian_day(year, month, day):
    """Julian Day of year month day (day with its fraction) of the calendar in use."""
    if gregorian(year):
        before = year - 1
        # 0001 January 1.0 (Gregorian) is Julian Day 1721425.5.
        start = 365 * before + before // 4 - before // 100 + before // 400 + F(3442851, 2)
        leap = gregorian_leap(year)
    else:
        # -4712 January 1.0 (Julian) is Julian Day -0.5.
        years = year + 4712
        start = 365 * years + (year - 1) // 4 - (-4713 // 4) - F(1, 2)
        leap = julian_leap(year)
    return start + days_before_month(year, month, leap) + F(day) - 1


def main():
    years = [
        814700, 814701, 814704, 814800, 999900, 1000000, 1000100, 12345600, 12345604,
        100000100, 123456700, 536870900, 1073741800, 1073741824, 2000000000, 2000000100,
        2147483600, 2147483500, 2147480000, 10000, 40000, 99900, 100000,
        -2000000000, -1000001, -814700, -40000,
    ]
    # Century years spread over the range of an int, and the year after each.
    for k in range(1, 25):
        century = (k * 2654435761) % 21474836 * 100
        years += [century, century + 1]
    days = [(1, F(1)), (1, F(3, 2)), (2, F(28)), (2, F(115, 4)), (2, F(29)), (3, F(1)),
            (3, F(3, 2)), (12, F(31)), (12, F(127, 4))]
    out = sys.stdout
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Written by far_dates.py (an integer day count): {year, month, day, Julian Day}.\n")
    for year in years:
        leap = gregorian_leap(year) if gregorian(year) else julian_leap(year)
        for month, day in days:
            if month == 2 and day >= 29 and not leap:
                continue
            jd = julian_day(year, month, day)
            out.write("{%d, %d, %s, %s},\n" % (year, month, repr(float(day)), repr(float(jd))))
        if not leap:
            # February 29 of a common year is March 1.
            out.write("// %d is a common year: February 29 is March 1\n" % year)


if __name__ == "__main__":
    main()
