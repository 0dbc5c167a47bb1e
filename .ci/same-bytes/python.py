# SPDX-License-Identifier: MIT
# The sha256 of each table of TABLES as the Python module's suncoord.table() gives it
# (UTF-8), in program.sh's form: python3 python.py TABLES
import hashlib
import sys

import suncoord

with open(sys.argv[1], encoding="ascii") as tables:
    for line in tables:
        fmt, frame, velocity, time, year, month, day, lines, step, *extra = line.split()
        # The date column only where the table asks for it.
        dated = {"date_column": True} if extra == ["date-column"] else {}
        text = suncoord.table(year, month, day, lines, step, format=fmt, frame=frame,
                              velocity=velocity == "1", time=time, **dated)
        digest = hashlib.sha256(text.encode("utf-8")).hexdigest()
        print(f"{digest}\t{line.strip()}")
