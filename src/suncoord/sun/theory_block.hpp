// SPDX-License-Identifier: MIT
// The theory over a block of dates, as arrays over the dates (internal).
//
// Each quantity of the theory is computed for every date of the block before the next
// one, and the sines and cosines that a step needs go through one array call over the
// whole block: the 274 planetary terms, the multiples of g, the Moon's arguments and the
// obliquity in one cosine call and one sine call; the long-period arguments before them,
// the longitude and the latitude after them, which depend on the sums, in calls of their
// own. Every date keeps its own operations in their order and grouping: each date's
// doubles are those of the one-date routines (frame_positions.hpp, velocity.hpp), bit
// for bit; only the order across the dates changes.
#ifndef SUNCOORD_SUN_THEORY_BLOCK_HPP
#define SUNCOORD_SUN_THEORY_BLOCK_HPP

#include <cstddef>

#include "suncoord/frames.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/frame_positions.hpp"

namespace suncoord::detail {

// The most dates of one block. Its arrays are on the stack: some 22 KB for the positions,
// 40 KB with the velocities (a stack within the 128 KB that a process starts with, with
// the table's buffer, lest its growth fail under a limit of the address space).
inline constexpr std::size_t THEORY_BLOCK = 8;

// Terms of the planetary tables: longitude and radius (120 each, the same arguments'
// multiples but their own phases) and latitude (34).
inline constexpr std::size_t PLANET_TERMS = 120 + 120 + 34;

// The arguments of the planetary terms for n dates, radians, term by term: argument[i * n
// + d] for term i (the longitude table's 120, the radius table's 120, the latitude
// table's 34, each in index order) and date d; g[d] the Sun's mean anomaly and
// planets[d] the planets' of date d.
void planet_term_arguments(const double* g, const PlanetAnomalies* planets, std::size_t n,
                           double* argument);

// The planetary sums of longitude, radius and latitude (planet_longitude_perturbation,
// planet_radius_perturbation, planet_latitude_perturbation) of n dates from the cosines of
// the planet_term_arguments, laid out as they are.
void planet_term_sums(const double* cosine, std::size_t n, double* longitude, double* radius,
                      double* latitude);

// out[d] = sun_theory_of_date(jd[d]) for d < n, n at most THEORY_BLOCK, bit for bit.
void sun_theory_block(const double* jd, std::size_t n, SunOfDate* out);

// positions[k] = frame_position(jd[k], frame_row(frame)) for k < count, any count, jd in
// TT, block by block: each date's common frame (sun_ecliptic) turned by the frame's row.
// Allocates nothing.
void sun_coordinates_blocks(const double* jd, Vector3* positions, std::size_t count,
                            Frame frame);

// positions[k] and velocities[k] as frame_state(jd[k], frame_row(frame)) gives them
// (velocity.hpp) for k < count, jd in TT, block by block: each date's common frame and
// its rates turned by the frame's row. Allocates nothing.
void sun_states_blocks(const double* jd, Vector3* positions, Vector3* velocities,
                       std::size_t count, Frame frame);

}  // namespace suncoord::detail

#endif
