// Geocentric rectangular equatorial coordinates of the Sun.
//
// Every routine here takes jd, a Julian Day in Terrestrial Time (the
// uniform time of the theory, Ephemeris Time when it was made; for a UT
// instant add delta_t first, calendar/delta_t.hpp), and returns the Sun's
// geometric geocentric X, Y, Z in AU: no nutation, no aberration, no light
// time. x points to the frame's equinox, z to its north pole, y completes a
// right-handed set. The three frames are steps of one computation and
// compose exactly:
//   sun_rectangular_coordinates(jd)
//     == final_rotation(sun_coordinates_b1950(jd))
//     == final_rotation(precess_to_b1950(jd, sun_coordinates_of_date(jd))),
// bit for bit.
//
// Accuracy, measured by `make accuracy` (validation/validate.cpp,
// docs/accuracy.md) against the geometric Sun of ERFA's eraEpv00 turned into
// each frame, the Julian Day taken as TT. They hold over the spans named;
// they were measured over 1600-2400 only (the errors grow beyond), and
// outside 1900-2100 part of the difference may be eraEpv00's own:
// - classic frame, against the mean equator and equinox of J2000.0: at
//   most 0.46" (RMS 0.19") over 1900-2100 and 0.62" (RMS 0.21") over
//   1800-2200; radius vector within 6.0e-7 and 9.5e-7 AU;
// - B1950.0, against J2000.0 precessed by IAU 1976 to B1950.0: 0.57" (RMS
//   0.26") and 0.77" (RMS 0.29"), mostly a constant 0.3" turn;
// - mean equator and equinox of date, against the IAU 2006 precession:
//   1.34" (RMS 0.65") and 2.31" (RMS 1.01"): the theory's equinox of date
//   follows Newcomb's precession, which drifts from the IAU ones by about
//   1" per century.
#ifndef SUNCOORD_SUN_POSITION_HPP
#define SUNCOORD_SUN_POSITION_HPP

#include "suncoord/export.hpp"
#include "suncoord/frames/frame.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// Mean equator and equinox of date: the ecliptic vector from the true
// longitude, latitude and radius vector turned about x by the mean
// obliquity of date.
SUNCOORD_API Vector3 sun_coordinates_of_date(double jd);

// Mean equator and equinox of B1950.0 (JD 2433282.423):
// precess_to_b1950(jd, sun_coordinates_of_date(jd)).
SUNCOORD_API Vector3 sun_coordinates_b1950(double jd);

// The classic frame of the table: final_rotation(sun_coordinates_b1950(jd)),
// B1950.0 carried forward by a fixed rotation of about half a tropical
// century; the equinox that fits it best is within 0.003 year of J2000.0.
SUNCOORD_API Vector3 sun_rectangular_coordinates(double jd);

// The routine of that frame above.
SUNCOORD_API Vector3 sun_coordinates(double jd, Frame frame);

}  // namespace suncoord

#endif
