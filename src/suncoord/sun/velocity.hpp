// SPDX-License-Identifier: MIT
// Rates of change of the Sun's geocentric rectangular coordinates in each frame.
#ifndef SUNCOORD_SUN_VELOCITY_HPP
#define SUNCOORD_SUN_VELOCITY_HPP

#include <cstddef>

#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/frame_positions.hpp"

namespace suncoord::detail {

// dX/dt, dY/dt, dZ/dt in AU per day (TT): the time derivative of the theory's own
// formulas. Each term A cos(a + b T) of a series gives -A b sin(a + b T), each sine its
// cosine, each polynomial its derivative; R = 10^log10 R gives ln 10 R d(log10 R)/dT; the
// chain runs through the longitude, latitude and radius to X, Y, Z, then through the
// obliquity's turn and the precession matrix, each with its own rate. The position's
// doubles are not changed; the derivative is arithmetic of its own, never fused.
// For a far date (is_far_date) three signed NaNs, as the position.
Vector3 sun_velocity_of_date(double jd);
Vector3 sun_velocity_b1950(double jd);
Vector3 sun_rectangular_velocity(double jd);

// The classic velocity turned as the ecliptic_j2000 positions are.
Vector3 sun_velocity_ecliptic_j2000(double jd);

// The theory at jd with its rates: the common frame's record and its rates (far dates
// included).
void sun_ecliptic_state(double jd, SunEcliptic* ecliptic, SunEclipticRates* rates);

// The position and the velocity in the frame of row at jd, from one evaluation of the
// theory: bit for bit frame_position (frame_positions.hpp) and frame_velocity.
void frame_state(double jd, const FrameRow& row, Vector3* position, Vector3* velocity);
Vector3 frame_velocity(double jd, const FrameRow& row);

// The same for n dates at once (at most THEORY_BLOCK, theory_block.hpp): s[d] the theory
// of jd[d], planet_sine the sines of their planet_term_arguments, laid out as they are;
// ecliptic[d] and rates[d] those sun_ecliptic_state gives at jd[d], bit for bit.
void sun_ecliptic_states_block(const double* jd, const SunOfDate* s, const double* planet_sine,
                               std::size_t n, SunEcliptic* ecliptic, SunEclipticRates* rates);

}  // namespace suncoord::detail

#endif
