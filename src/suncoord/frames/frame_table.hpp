// SPDX-License-Identifier: MIT
// The frames in one table: name, description, and the routines of the position, of the
// velocity and of both. The public frame routines, the dispatch of sun_coordinates and
// sun_velocity, the array forms, the command line and --help all read it. A new frame
// is one row here, its three routines, and the places CONTRIBUTING.md lists.
#ifndef SUNCOORD_FRAMES_FRAME_TABLE_HPP
#define SUNCOORD_FRAMES_FRAME_TABLE_HPP

#include <cstddef>

#include "suncoord/frames.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/velocity.hpp"

namespace suncoord {

struct FrameRow {
    Frame frame;
    const char* name;                 // as --frame and the records name it
    const char* description;          // one line for --help and the metadata
    Vector3 (*position)(double jd);   // X, Y, Z (AU), jd in TT
    Vector3 (*velocity)(double jd);   // dX/dt, dY/dt, dZ/dt (AU/day)
    // Both at once, from one evaluation of the theory: the same doubles as the two above.
    void (*state)(double jd, Vector3* position, Vector3* velocity);
};

inline constexpr FrameRow FRAME_TABLE[] = {
    {Frame::classic, "classic",
     "B1950.0 turned by the fixed rotation: the mean equator and equinox of J2000.0 "
     "within 0.1\" (best-fitting equinox J2000.0024)",
     sun_coordinates_classic, sun_rectangular_velocity, sun_state_classic},
    {Frame::j2000, "j2000",
     "the classic frame by another name: its best-fitting equinox is J2000.0024 over "
     "1600-2400 (J2000.0006 over 1800-2200), a turn of about 0.1\" from J2000.0, well "
     "inside the theory's 0.6\"",
     sun_coordinates_classic, sun_rectangular_velocity, sun_state_classic},
    {Frame::ecliptic_j2000, "ecliptic-j2000",
     "the mean ecliptic and equinox of J2000.0 (the classic frame turned by the IAU 1976 "
     "obliquity, 84381.448\")",
     sun_coordinates_ecliptic_j2000, sun_velocity_ecliptic_j2000, sun_state_ecliptic_j2000},
    {Frame::b1950, "b1950", "the mean equator and equinox of B1950.0", sun_coordinates_b1950,
     sun_velocity_b1950, sun_state_b1950},
    {Frame::date, "date", "the mean equator and equinox of the date", sun_coordinates_of_date,
     sun_velocity_of_date, sun_state_of_date},
};

inline constexpr std::size_t FRAME_COUNT = sizeof FRAME_TABLE / sizeof FRAME_TABLE[0];

// The row of a frame; the classic row for a value outside the enumeration.
const FrameRow& frame_row(Frame frame);

}  // namespace suncoord

#endif
