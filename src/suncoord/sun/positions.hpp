// The Sun's position for many Julian Days at once, on several threads.
#ifndef SUNCOORD_SUN_POSITIONS_HPP
#define SUNCOORD_SUN_POSITIONS_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames/vector3.hpp"
#include "suncoord/sun/workers.hpp"

namespace suncoord {

// sun_rectangular_coordinates_array: for k = 0 .. count-1, positions[k] =
// sun_rectangular_coordinates(jd[k]), the same doubles bit for bit whatever
// the number of threads.
// jd: count Julian Days (the theory's time scale, TT). positions: room for
// count vectors, not overlapping jd; X, Y, Z in AU in the frame of
// sun_rectangular_coordinates (mean equator and equinox of B1950.0, then
// final_rotation).
// jobs: threads to use, the calling thread included; 0 or less means
// available_cores(), 1 computes on the calling thread alone. Fewer threads
// run when count is small (one per 256 dates at most) or when the system
// refuses a thread; the result is complete either way.
// Allocates only the start records of the threads it starts.
SUNCOORD_API void sun_rectangular_coordinates_array(const double* jd, Vector3* positions,
                                                    std::size_t count, int jobs);

}  // namespace suncoord

#endif
