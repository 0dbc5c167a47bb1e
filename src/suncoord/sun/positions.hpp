// The Sun's position, and its velocity, for many Julian Days at once, on
// several threads.
#ifndef SUNCOORD_SUN_POSITIONS_HPP
#define SUNCOORD_SUN_POSITIONS_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames/frame.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// sun_coordinates_array: for k = 0 .. count-1, positions[k] =
// sun_coordinates(jd[k], frame) (sun/position.hpp), the same doubles bit for
// bit whatever the number of threads.
// jd: count Julian Days (TT). positions: room for count vectors, not
// overlapping jd; X, Y, Z in AU in `frame`.
// jobs: threads to use, the calling thread included; 0 or less means every
// core the process may run on, 1 computes on the calling thread alone.
// Fewer threads run when count is small (a thread for 16 dates at least)
// or when the system refuses a thread; the result is complete either way.
// Allocates only the start records of the threads it starts.
SUNCOORD_API void sun_coordinates_array(const double* jd, Vector3* positions, std::size_t count,
                                        Frame frame, int jobs);

// sun_coordinates_and_velocity_array: the same, and velocities[k] =
// sun_velocity(jd[k], frame) (sun/velocity.hpp) in AU per day.
// velocities: room for count vectors, overlapping neither jd nor positions.
SUNCOORD_API void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                                     Vector3* velocities, std::size_t count,
                                                     Frame frame, int jobs);

// sun_rectangular_coordinates_array: sun_coordinates_array in the classic
// frame, positions[k] = sun_rectangular_coordinates(jd[k]).
SUNCOORD_API void sun_rectangular_coordinates_array(const double* jd, Vector3* positions,
                                                    std::size_t count, int jobs);

}  // namespace suncoord

#endif
