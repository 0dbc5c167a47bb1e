// Geocentric rectangular equatorial coordinates of the Sun.
#ifndef SUNCOORD_SUN_POSITION_HPP
#define SUNCOORD_SUN_POSITION_HPP

#include "suncoord/export.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// jd: Julian Day (the theory's time scale). Returns the Sun's geometric
// geocentric X, Y, Z in AU: mean equator and equinox of date with the mean
// obliquity, precessed to B1950.0, then turned by final_rotation. No
// nutation or aberration.
SUNCOORD_API Vector3 sun_rectangular_coordinates(double jd);

}  // namespace suncoord

#endif
