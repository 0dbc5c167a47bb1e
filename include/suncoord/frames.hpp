// SPDX-License-Identifier: MIT
// suncoord: the frames of the Sun's rectangular coordinates, and the vector type.
#ifndef SUNCOORD_FRAMES_HPP
#define SUNCOORD_FRAMES_HPP

#include <cstddef>

#include "suncoord/export.hpp"

namespace suncoord {

// Rectangular coordinates: x towards the frame's equinox, z towards its north pole, y
// completing a right-handed set. Positions in astronomical units (AU), velocities in AU
// per day (TT).
struct Vector3 {
    double x;
    double y;
    double z;
};

// The frames in which the library gives the Sun's coordinates. All are geometric and
// geocentric: no nutation, no aberration, no light time.
//   classic         the frame of the classic table: B1950.0 carried forward by a fixed
//                   rotation of about half a tropical century. Its best-fitting equinox
//                   is J2000.0024 over 1600-2400 (J2000.0006 over 1800-2200): the mean
//                   equator and equinox of J2000.0 within about 0.1" (the IAU 1976
//                   precession over 0.0024 year turns it by 0.12"), well inside the
//                   theory's own error
//   j2000           another name of classic, for callers who ask for J2000
//   ecliptic_j2000  the mean ecliptic and equinox of J2000.0: classic turned about x by
//                   the IAU 1976 obliquity at J2000.0, 84381.448"
//   b1950           the mean equator and equinox of B1950.0 (Newcomb's precession)
//   date            the mean equator and equinox of the date itself (mean obliquity)
//   ecliptic_date   the mean ecliptic and equinox of the date: the theory's own longitude,
//                   latitude and radius vector, before the turn by the mean obliquity
enum class Frame { date, b1950, classic, j2000, ecliptic_j2000, ecliptic_date };

// frame_count: the number of frames; frame_at(k) for k = 0 .. frame_count() - 1 gives
// each once, in the order of --help (classic first).
SUNCOORD_API std::size_t frame_count();
SUNCOORD_API Frame frame_at(std::size_t index);

// frame_name: the frame's name as the command line and the records write it:
// "classic", "j2000", "ecliptic-j2000", "b1950", "date", "ecliptic-date".
SUNCOORD_API const char* frame_name(Frame frame);

// frame_description: one line saying what the frame's axes are.
SUNCOORD_API const char* frame_description(Frame frame);

// frame_from_name: the frame of a name of frame_name (exactly; "ecliptic_j2000" is
// taken too). False for any other name, and *frame is left as it was.
SUNCOORD_API bool frame_from_name(const char* name, Frame* frame);

}  // namespace suncoord

#endif
