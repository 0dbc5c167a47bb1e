# SPDX-License-Identifier: MIT
# The sha256 of each table of TABLES as the Python module's suncoord.table() gives it
# (UTF-8), in program.sh's form: python3 python.py TABLES
import hashlib
import sys

import suncoord

with open(sys.argv[1], encoding="ascii") as tables:
    for line in tables:
        fmt, frame, velocity, time, year, month, day, lines, step = line.split()
        text = suncoord.table(year, month, day, lines, step, format=fmt, frame=frame,
                              velocity=velocity == "1", time=time)
        digest = hashlib.sha256(text.encode("utf-8")).hexdigest()
        print(f"{digest}\t{line.strip()}")
