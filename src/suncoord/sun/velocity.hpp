// SPDX-License-Identifier: MIT
// Rates of change of the Sun's geocentric rectangular coordinates in each frame.
#ifndef SUNCOORD_SUN_VELOCITY_HPP
#define SUNCOORD_SUN_VELOCITY_HPP

#include <cstddef>

#include "suncoord/frames.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/frame_positions.hpp"

namespace suncoord {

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

// *position and *velocity of one frame from one evaluation of the theory: bit for bit
// the frame's position routine (frame_positions.hpp) and its velocity routine above.
void sun_state_of_date(double jd, Vector3* position, Vector3* velocity);
void sun_state_b1950(double jd, Vector3* position, Vector3* velocity);
void sun_state_classic(double jd, Vector3* position, Vector3* velocity);
void sun_state_ecliptic_j2000(double jd, Vector3* position, Vector3* velocity);

// The frame's state routine at jd from s = sun_theory_of_date(jd) (frame_positions.hpp),
// the same doubles; false, writing nothing, for a frame it does not know.
bool sun_state_of_theory(Frame frame, double jd, const SunOfDate& s, Vector3* position,
                         Vector3* velocity);

// The same for n dates at once (at most THEORY_BLOCK, theory_block.hpp): s[d] the theory
// of jd[d], planet_sine the sines of their planet_term_arguments, laid out as they are.
bool sun_states_of_theory_block(Frame frame, const double* jd, const SunOfDate* s,
                                const double* planet_sine, std::size_t n, Vector3* positions,
                                Vector3* velocities);

}  // namespace suncoord

#endif
