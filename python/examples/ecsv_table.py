# SPDX-License-Identifier: MIT
"""The program's ECSV read into an astropy Table, with its units and metadata:

    python3 python/examples/ecsv_table.py

prints the first rows of 2025 March (TT, frame of date, with the rates), the
columns as Quantity, and the accuracy the header gives for that frame.
Debian: python3-astropy.
"""

from astropy import units as u
from astropy.table import Table

import suncoord

# The same text as: suncoord --format=ecsv --frame=date --velocity 2025 3 1.0 31 1
text = suncoord.table(2025, 3, 1.0, 31, 1.0, format="ecsv", frame="date", velocity=True)
table = Table.read(text, format="ascii.ecsv")

print(table[:3])
x, y, z = (table[name].quantity for name in "xyz")
print("distance on March 20:", ((x**2 + y**2 + z**2) ** 0.5)[19].to(u.km))
vx, vy, vz = (table[name].quantity for name in ("vx", "vy", "vz"))
print("speed on March 20:", ((vx**2 + vy**2 + vz**2) ** 0.5)[19].to(u.km / u.s))
span = table.meta["accuracy_span"]
print(f"frame {table.meta['frame']}: at most {span['max_error_arcsec']}\" over "
      f"{span['from']} to {span['to']}")
