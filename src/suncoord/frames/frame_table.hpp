// SPDX-License-Identifier: MIT
// The frames in one table: name, description, the frame's turn from the common frame
// (of_date.hpp: the Sun on the mean ecliptic and equinox of date, as the theory gives it),
// the same turn with its rate for the velocity, and the frame's accuracy. The public frame
// routines, the dispatch of sun_coordinates and sun_velocity, the array forms, the
// command line and --help all read it. A new frame is one row here, its two routines, and
// the places CONTRIBUTING.md lists.
#ifndef SUNCOORD_FRAMES_FRAME_TABLE_HPP
#define SUNCOORD_FRAMES_FRAME_TABLE_HPP

#include <cstddef>

#include "suncoord/accuracy.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/frames/of_date.hpp"

namespace suncoord::detail {

// Each frame's two routines. *_position: the Sun's X, Y, Z (AU) in the frame, from the
// common frame's s. *_state: the same position, bit for bit, and its rate dX/dt, dY/dt,
// dZ/dt (AU per day, TT) from s and the rates r.
Vector3 classic_position(const SunEcliptic& s);
void classic_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                   Vector3* velocity);
Vector3 ecliptic_j2000_position(const SunEcliptic& s);
void ecliptic_j2000_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                          Vector3* velocity);
Vector3 b1950_position(const SunEcliptic& s);
void b1950_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                 Vector3* velocity);
Vector3 date_position(const SunEcliptic& s);
void date_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                Vector3* velocity);
Vector3 ecliptic_date_position(const SunEcliptic& s);
void ecliptic_date_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                         Vector3* velocity);

struct FrameRow {
    Frame frame;
    const char* name;                             // as --frame and the records name it
    const char* description;                      // one line for --help and the metadata
    Vector3 (*position)(const SunEcliptic& s);    // X, Y, Z (AU)
    void (*state)(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                  Vector3* velocity);             // and dX/dt, dY/dt, dZ/dt (AU/day)
    const FrameAccuracy& accuracy;                // its figures over ACCURACY_SPAN
};

inline constexpr FrameRow FRAME_TABLE[] = {
    {Frame::classic, "classic",
     "B1950.0 turned by the fixed rotation: the mean equator and equinox of J2000.0 "
     "within 0.1\" (best-fitting equinox J2000.0024)",
     classic_position, classic_state, frame_accuracy(Frame::classic)},
    {Frame::j2000, "j2000",
     "the classic frame by another name: its best-fitting equinox is J2000.0024 over "
     "1600-2400 (J2000.0006 over 1800-2200), a turn of about 0.1\" from J2000.0, well "
     "inside the theory's 0.6\"",
     classic_position, classic_state, frame_accuracy(Frame::j2000)},
    {Frame::ecliptic_j2000, "ecliptic-j2000",
     "the mean ecliptic and equinox of J2000.0 (the classic frame turned by the IAU 1976 "
     "obliquity, 84381.448\")",
     ecliptic_j2000_position, ecliptic_j2000_state, frame_accuracy(Frame::ecliptic_j2000)},
    {Frame::b1950, "b1950", "the mean equator and equinox of B1950.0", b1950_position,
     b1950_state, frame_accuracy(Frame::b1950)},
    {Frame::date, "date", "the mean equator and equinox of the date", date_position,
     date_state, frame_accuracy(Frame::date)},
    {Frame::ecliptic_date, "ecliptic-date",
     "the mean ecliptic and equinox of the date (the theory's own longitude, latitude and "
     "radius vector)",
     ecliptic_date_position, ecliptic_date_state, frame_accuracy(Frame::ecliptic_date)},
};

inline constexpr std::size_t FRAME_COUNT = sizeof FRAME_TABLE / sizeof FRAME_TABLE[0];

// Every frame has its figures, and no other.
static_assert(FRAME_COUNT == ACCURACY_FRAME_COUNT);
constexpr bool every_frame_has_its_accuracy() {
    for (const FrameRow& row : FRAME_TABLE) {
        if (row.accuracy.frame != row.frame) return false;
    }
    return true;
}
static_assert(every_frame_has_its_accuracy());

// The row of a frame; the classic row for a value outside the enumeration.
const FrameRow& frame_row(Frame frame);

}  // namespace suncoord::detail

#endif
