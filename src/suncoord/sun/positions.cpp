// SPDX-License-Identifier: MIT
// The positions for a Julian Day in any time scale, and the array forms on the thread
// engine.
#include "suncoord/unfused.hpp"

#include "suncoord/positions.hpp"

#include <cstdint>
#include <limits>

#include "suncoord/calendar/time_scale_table.hpp"
#include "suncoord/engine/engine.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/theory_block.hpp"
#include "suncoord/sun/velocity.hpp"

namespace suncoord {

using namespace detail;

// The Julian Day is first converted to TT through the scale's row, then passed to the two-argument
// form, which therefore sees nothing but TT.
Vector3 sun_coordinates(double jd, Frame frame, TimeScale scale) {
    return sun_coordinates(time_scale_row(scale).julian_day_tt(jd), frame);
}

Vector3 sun_velocity(double jd, Frame frame, TimeScale scale) {
    return sun_velocity(time_scale_row(scale).julian_day_tt(jd), frame);
}

// Applies no time scale, unlike the three-argument forms above: jd must already be in TT.
Vector3 sun_rectangular_coordinates(double jd) { return sun_coordinates_classic(jd); }

namespace {

// What one array call writes, and where. The engine's items are the indices k.
struct DateArrays {
    const double* jd;
    double (*julian_day_tt)(double jd);  // of the time scale of jd
    Frame frame;
    // Separate arrays of vectors (velocities nullptr: positions only), or rows of six.
    Vector3* positions;
    Vector3* velocities;
    double* states;
};

DateArrays arrays_for(const double* jd, Frame frame, TimeScale scale) {
    return DateArrays{jd, time_scale_row(scale).julian_day_tt, frame, nullptr, nullptr, nullptr};
}

// Items [begin, end) a block of the theory at a time (theory_block.hpp).
std::size_t compute_items(const void* context, std::int64_t begin, std::int64_t end, char*) {
    const auto& a = *static_cast<const DateArrays*>(context);
    const auto last = static_cast<std::size_t>(end);
    double tt[THEORY_BLOCK];
    Vector3 p[THEORY_BLOCK];
    Vector3 v[THEORY_BLOCK];
    for (auto first = static_cast<std::size_t>(begin); first < last; first += THEORY_BLOCK) {
        const std::size_t n = last - first < THEORY_BLOCK ? last - first : THEORY_BLOCK;
        for (std::size_t d = 0; d < n; ++d) tt[d] = a.julian_day_tt(a.jd[first + d]);
        if (a.states != nullptr) {
            sun_states_blocks(tt, p, v, n, a.frame);
            for (std::size_t d = 0; d < n; ++d) {
                double* const row = a.states + 6 * (first + d);
                row[0] = p[d].x;
                row[1] = p[d].y;
                row[2] = p[d].z;
                row[3] = v[d].x;
                row[4] = v[d].y;
                row[5] = v[d].z;
            }
        } else if (a.velocities != nullptr) {
            sun_states_blocks(tt, a.positions + first, a.velocities + first, n, a.frame);
        } else {
            sun_coordinates_blocks(tt, a.positions + first, n, a.frame);
        }
    }
    return 0;
}

void compute_arrays(const DateArrays& arrays, std::size_t count, int jobs) {
    const BlockWork work{compute_items, &arrays, nullptr, nullptr, 0};
    // One job: the engine's single loop without the engine's frame, since a caller on one
    // job may be a block of a table on the engine already, with its buffer on the stack.
    const bool single = resolve_jobs(jobs) == 1;
    // Arrays longer than the engine's indices reach, in parts.
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    for (std::size_t done = 0; done < count;) {
        const std::size_t part = count - done < most ? count - done : most;
        const auto first = static_cast<std::int64_t>(done);
        const auto items = static_cast<std::int64_t>(part);
        if (single) {
            compute_items(&arrays, first, first + items, nullptr);
        } else {
            run_blocks(work, first, items, jobs);
        }
        done += part;
    }
}

}  // namespace

void sun_coordinates_array(const double* jd, Vector3* positions, std::size_t count, Frame frame,
                           TimeScale scale, int jobs) {
    DateArrays arrays = arrays_for(jd, frame, scale);
    arrays.positions = positions;
    compute_arrays(arrays, count, jobs);
}

// A null velocities makes this write positions only, as sun_coordinates_array does.
void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                        Vector3* velocities, std::size_t count, Frame frame,
                                        TimeScale scale, int jobs) {
    DateArrays arrays = arrays_for(jd, frame, scale);
    arrays.positions = positions;
    arrays.velocities = velocities;
    compute_arrays(arrays, count, jobs);
}

// states must have room for 6 * count doubles.
void sun_state_array(const double* jd, double* states, std::size_t count, Frame frame,
                     TimeScale scale, int jobs) {
    DateArrays arrays = arrays_for(jd, frame, scale);
    arrays.states = states;
    compute_arrays(arrays, count, jobs);
}

void sun_coordinates_array(const double* jd, Vector3* positions, std::size_t count, Frame frame,
                           int jobs) {
    sun_coordinates_array(jd, positions, count, frame, TimeScale::tt, jobs);
}

void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                        Vector3* velocities, std::size_t count, Frame frame,
                                        int jobs) {
    sun_coordinates_and_velocity_array(jd, positions, velocities, count, frame, TimeScale::tt,
                                       jobs);
}

// Uses the classic frame in TT, matching sun_rectangular_coordinates for a single date.
void sun_rectangular_coordinates_array(const double* jd, Vector3* positions, std::size_t count,
                                       int jobs) {
    sun_coordinates_array(jd, positions, count, Frame::classic, TimeScale::tt, jobs);
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
