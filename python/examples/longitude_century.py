# SPDX-License-Identifier: MIT
"""The Sun's geocentric ecliptic longitude over a century against astropy's
get_body("sun"), with astropy's offline ephemeris "builtin":

    python3 python/examples/longitude_century.py [OUTPUT]

writes OUTPUT (default docs/python-longitude.png): suncoord's longitude in the
mean ecliptic and equinox of J2000.0 minus astropy's, in the same frame
(GeocentricMeanEcliptic(equinox="J2000")), every 5 days 1950-2050 TT, for
astropy's geometric Sun and for its get_body("sun"). Debian: python3-astropy,
python3-matplotlib.
"""

import sys
import warnings

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from astropy import units as u  # noqa: E402
from astropy.coordinates import (GCRS, GeocentricMeanEcliptic, get_body,  # noqa: E402
                                 get_body_barycentric)
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

import suncoord  # noqa: E402

iers.conf.auto_download = False  # no network: the bundled tables
output = sys.argv[1] if len(sys.argv) > 1 else "docs/python-longitude.png"

start = suncoord.julian_day(1950, 1, 1.0)
jd = np.arange(start, suncoord.julian_day(2050, 1, 1.0), 5.0)
t = Time(jd, format="jd", scale="tt")
ecliptic = GeocentricMeanEcliptic(equinox="J2000", obstime=t)

ours = suncoord.sun_cartesian(t, frame="ecliptic-j2000")
longitude = np.degrees(np.arctan2(ours.y.value, ours.x.value))

with warnings.catch_warnings():
    warnings.simplefilter("ignore")  # ERFA's warning for dates far from 2000
    geometric = (get_body_barycentric("sun", t, ephemeris="builtin") -
                 get_body_barycentric("earth", t, ephemeris="builtin"))
    theirs = {
        "astropy, geometric": GCRS(geometric, obstime=t).transform_to(ecliptic),
        'astropy, get_body("sun")': get_body("sun", t, ephemeris="builtin").transform_to(ecliptic),
    }


def arcsec(degrees):
    """An angle difference in degrees as arcsec within -648000 .. 648000."""
    return ((degrees + 180.0) % 360.0 - 180.0) * 3600.0


years = 1950.0 + (jd - start) / 365.25
fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
for name, coordinates in theirs.items():
    difference = arcsec(longitude - coordinates.lon.to_value(u.deg))
    print(f"suncoord minus {name}: mean {difference.mean():+.3f}\", "
          f"largest |{np.abs(difference).max():.3f}|\"")
    ax.plot(years, difference, linewidth=0.6, label=f"suncoord minus {name}")
ax.set_xlim(1950, 2050)
ax.set_xlabel("year (TT)")
ax.set_ylabel("longitude difference (arcsec)")
ax.set_title("The Sun's ecliptic longitude (mean ecliptic and equinox of J2000.0): "
             "suncoord against astropy", fontsize=10)
ax.grid(True, linewidth=0.3)
ax.legend(loc="center right")
fig.tight_layout()
fig.savefig(output, metadata={"Software": None})
print(f"wrote {output}")
