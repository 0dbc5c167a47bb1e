// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include <cstring>

#include "suncoord/frames.hpp"
#include "suncoord/frames/ecliptic.hpp"
#include "suncoord/frames/final_rotation.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/frames/precession.hpp"

namespace suncoord::detail {

namespace {

// B1950.0: the rate of precess_to_b1950(jd, x(jd)) is P v + (dP/dt) x; *b the position.
Vector3 b1950_velocity(const SunEcliptic& s, const SunEclipticRates& r, Vector3* b) {
    const Vector3 x = equator_of_date(s);
    const Vector3 v = equator_of_date_rate(s, r);
    *b = precess_to_b1950(s.jd, x);
    // Precession is linear in the vector, so the routine that turns the position turns the rate as
    // well and gives P v.
    const Vector3 turned = precess_to_b1950(s.jd, v);
    // The matrix itself changes with the date, which adds this second term. It takes x on the
    // equator of date, not the already precessed *b.
    const Vector3 turning = precession_rate(s.jd, x);
    return Vector3{turned.x + turning.x, turned.y + turning.y, turned.z + turning.z};
}

}  // namespace

Vector3 date_position(const SunEcliptic& s) { return equator_of_date(s); }

void date_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                Vector3* velocity) {
    *position = equator_of_date(s);
    *velocity = equator_of_date_rate(s, r);
}

Vector3 ecliptic_date_position(const SunEcliptic& s) { return ecliptic_of_date(s); }

void ecliptic_date_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                         Vector3* velocity) {
    *position = ecliptic_of_date(s);
    *velocity = ecliptic_of_date_rate(s, r);
}

Vector3 b1950_position(const SunEcliptic& s) {
    return precess_to_b1950(s.jd, equator_of_date(s));
}

// b1950_velocity also fills *position, by the same calls as b1950_position, so the two positions
// agree.
void b1950_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                 Vector3* velocity) {
    *velocity = b1950_velocity(s, r, position);
}

Vector3 classic_position(const SunEcliptic& s) { return final_rotation(b1950_position(s)); }

void classic_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                   Vector3* velocity) {
    // Receives the B1950.0 position from b1950_velocity, so the velocity must be computed before
    // the position below. The final rotation is constant and has no rate of its own: applying it
    // to the velocity is enough.
    Vector3 b{};
    *velocity = final_rotation(b1950_velocity(s, r, &b));
    *position = final_rotation(b);
}

Vector3 ecliptic_j2000_position(const SunEcliptic& s) {
    return ecliptic_j2000_from_classic(classic_position(s));
}

void ecliptic_j2000_state(const SunEcliptic& s, const SunEclipticRates& r, Vector3* position,
                          Vector3* velocity) {
    // As in classic_state, b is filled by the velocity's line and read by the next. The added turn
    // to the ecliptic is constant too, so it applies unchanged to both vectors.
    Vector3 b{};
    *velocity = ecliptic_j2000_from_classic(final_rotation(b1950_velocity(s, r, &b)));
    *position = ecliptic_j2000_from_classic(final_rotation(b));
}

const FrameRow& frame_row(Frame frame) {
    for (const FrameRow& row : FRAME_TABLE) {
        if (row.frame == frame) {
            return row;
        }
    }
    // The fallback relies on the classic frame being the first row of the table.
    return FRAME_TABLE[0];
}

}  // namespace suncoord::detail

namespace suncoord {

using namespace detail;

std::size_t frame_count() { return FRAME_COUNT; }

Frame frame_at(std::size_t index) {
    // An index past the end gives the first row's frame instead of reading outside the table.
    return index < FRAME_COUNT ? FRAME_TABLE[index].frame : FRAME_TABLE[0].frame;
}

const char* frame_name(Frame frame) { return frame_row(frame).name; }

const char* frame_description(Frame frame) { return frame_row(frame).description; }

bool frame_from_name(const char* name, Frame* frame) {
    if (name == nullptr || frame == nullptr) {
        return false;
    }
    // The spelling with an underscore is accepted beside the table's "ecliptic-j2000".
    if (std::strcmp(name, "ecliptic_j2000") == 0) {
        *frame = Frame::ecliptic_j2000;
        return true;
    }
    // Names must match exactly, case included. An unknown name returns false and leaves *frame
    // untouched.
    for (const FrameRow& row : FRAME_TABLE) {
        if (std::strcmp(name, row.name) == 0) {
            *frame = row.frame;
            return true;
        }
    }
    return false;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
