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
#include "suncoord/sun/velocity.hpp"

namespace suncoord {

using namespace detail;

Vector3 sun_coordinates(double jd, Frame frame, TimeScale scale) {
    return sun_coordinates(time_scale_row(scale).julian_day_tt(jd), frame);
}

Vector3 sun_velocity(double jd, Frame frame, TimeScale scale) {
    return sun_velocity(time_scale_row(scale).julian_day_tt(jd), frame);
}

Vector3 sun_rectangular_coordinates(double jd) { return sun_coordinates_classic(jd); }

namespace {

// What one array call writes, and where. The engine's items are the indices k.
struct DateArrays {
    const double* jd;
    double (*julian_day_tt)(double jd);  // of the time scale of jd
    const FrameRow* frame;
    // Separate arrays of vectors (velocities nullptr: positions only), or rows of six.
    Vector3* positions;
    Vector3* velocities;
    double* states;
};

DateArrays arrays_for(const double* jd, Frame frame, TimeScale scale) {
    return DateArrays{jd, time_scale_row(scale).julian_day_tt, &frame_row(frame), nullptr,
                      nullptr, nullptr};
}

std::size_t compute_items(const void* context, std::int64_t begin, std::int64_t end, char*) {
    const auto& a = *static_cast<const DateArrays*>(context);
    const auto last = static_cast<std::size_t>(end);
    if (a.states != nullptr) {
        for (auto k = static_cast<std::size_t>(begin); k < last; ++k) {
            const double tt = a.julian_day_tt(a.jd[k]);
            Vector3 p{};
            Vector3 v{};
            frame_state(tt, *a.frame, &p, &v);
            double* const row = a.states + 6 * k;
            row[0] = p.x;
            row[1] = p.y;
            row[2] = p.z;
            row[3] = v.x;
            row[4] = v.y;
            row[5] = v.z;
        }
    } else if (a.velocities != nullptr) {
        for (auto k = static_cast<std::size_t>(begin); k < last; ++k) {
            const double tt = a.julian_day_tt(a.jd[k]);
            frame_state(tt, *a.frame, &a.positions[k], &a.velocities[k]);
        }
    } else {
        for (auto k = static_cast<std::size_t>(begin); k < last; ++k) {
            a.positions[k] = frame_position(a.julian_day_tt(a.jd[k]), *a.frame);
        }
    }
    return 0;
}

void compute_arrays(const DateArrays& arrays, std::size_t count, int jobs) {
    const BlockWork work{compute_items, &arrays, nullptr, nullptr, 0};
    // Arrays longer than the engine's indices reach, in parts.
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    for (std::size_t done = 0; done < count;) {
        const std::size_t part = count - done < most ? count - done : most;
        run_blocks(work, static_cast<std::int64_t>(done), static_cast<std::int64_t>(part), jobs);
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

void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                        Vector3* velocities, std::size_t count, Frame frame,
                                        TimeScale scale, int jobs) {
    DateArrays arrays = arrays_for(jd, frame, scale);
    arrays.positions = positions;
    arrays.velocities = velocities;
    compute_arrays(arrays, count, jobs);
}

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

void sun_rectangular_coordinates_array(const double* jd, Vector3* positions, std::size_t count,
                                       int jobs) {
    sun_coordinates_array(jd, positions, count, Frame::classic, TimeScale::tt, jobs);
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
