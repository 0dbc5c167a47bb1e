# SPDX-License-Identifier: MIT
"""A year of the Sun's X, Y, Z (classic frame, AU) with matplotlib:

    python3 python/examples/plot_year.py [YEAR] [OUTPUT]

writes OUTPUT (default docs/python-year.png) for YEAR (default 2025), one
point every 0.25 day from January 1.0 TT. Debian: python3-matplotlib.
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import suncoord  # noqa: E402

year = int(sys.argv[1]) if len(sys.argv) > 1 else 2025
output = sys.argv[2] if len(sys.argv) > 2 else "docs/python-year.png"

start = suncoord.julian_day(year, 1, 1.0)
end = suncoord.julian_day(year + 1, 1, 1.0)
jd = np.arange(start, end, 0.25)
xyz = suncoord.sun_xyz(jd)                 # (n, 3), AU
days = jd - start                          # days since January 1.0

fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
for k, name in enumerate("XYZ"):
    ax.plot(days, xyz[:, k], label=name)
ax.plot(days, np.linalg.norm(xyz, axis=1), "k--", linewidth=0.8, label="distance")
months = suncoord.julian_day(year, np.arange(1, 13), 1.0) - start
ax.set_xticks(months)
ax.set_xticklabels(["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                    "Nov", "Dec"])
ax.set_xlim(0, end - start)
ax.set_ylabel("AU")
ax.set_title(f"The Sun's geocentric X, Y, Z in {year} (classic frame, TT), suncoord "
             f"{suncoord.__version__}")
ax.grid(True, linewidth=0.3)
ax.legend(loc="lower left", ncol=4)
fig.tight_layout()
fig.savefig(output, metadata={"Software": None})
print(f"wrote {output}")
