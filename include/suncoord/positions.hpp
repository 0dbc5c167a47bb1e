// SPDX-License-Identifier: MIT
// suncoord: the Sun's coordinates for many Julian Days at once, on several threads.
#ifndef SUNCOORD_POSITIONS_HPP
#define SUNCOORD_POSITIONS_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

// sun_coordinates_array: positions[k] = sun_coordinates(jd[k], frame), k < count.
//
// Given:
//   jd         count Julian Days in TT (days)
//   count      the number of Julian Days
//   frame      the frame of the results
//   jobs       threads to use, the calling thread included; 0 or less: every core the
//              process may use; 1: the calling thread alone
// Returned:
//   positions  count vectors, X, Y, Z in AU (not overlapping jd)
// Notes:
//   Every element is the same double, bit for bit, whatever jobs is. Fewer threads run
//   for short arrays or when the system refuses one; the result is complete either way.
SUNCOORD_API void sun_coordinates_array(const double* jd, Vector3* positions,
                                        std::size_t count, Frame frame, int jobs);

// sun_coordinates_and_velocity_array: positions[k] = sun_coordinates(jd[k], frame) and
// velocities[k] = sun_velocity(jd[k], frame) (AU, AU per day), as above.
SUNCOORD_API void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                                     Vector3* velocities, std::size_t count,
                                                     Frame frame, int jobs);

// The same for Julian Days in the time scale `scale`: positions[k] =
// sun_coordinates(jd[k], frame, scale) and velocities[k] = sun_velocity(jd[k], frame,
// scale). The change of time scale is made element by element on the threads, into no
// array of its own.
SUNCOORD_API void sun_coordinates_array(const double* jd, Vector3* positions,
                                        std::size_t count, Frame frame, TimeScale scale,
                                        int jobs);
SUNCOORD_API void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                                     Vector3* velocities, std::size_t count,
                                                     Frame frame, TimeScale scale, int jobs);

// sun_state_array: the position and the velocity of each Julian Day as one row of six
// doubles, X, Y, Z (AU), dX/dt, dY/dt, dZ/dt (AU per day): the layout of a C-ordered
// count x 6 array, written in place.
//
// Given:
//   jd         count Julian Days (days) in scale
//   count      the number of Julian Days
//   frame      the frame of the results
//   scale      the time scale of jd
//   jobs       threads, as above
// Returned:
//   states     6 * count doubles: row k is sun_coordinates(jd[k], frame, scale), then
//              sun_velocity(jd[k], frame, scale) (not overlapping jd)
SUNCOORD_API void sun_state_array(const double* jd, double* states, std::size_t count,
                                  Frame frame, TimeScale scale, int jobs);

// sun_rectangular_coordinates_array: sun_coordinates_array in the classic frame. Goes in
// the next major version.
SUNCOORD_DEPRECATED("sun_coordinates_array(jd, positions, count, Frame::classic, jobs)")
SUNCOORD_API void sun_rectangular_coordinates_array(const double* jd, Vector3* positions,
                                                    std::size_t count, int jobs);

}  // namespace suncoord

#endif
