// SPDX-License-Identifier: MIT
#include "suncoord/positions.hpp"

#include <cstdint>
#include <limits>

#include "suncoord/engine/engine.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/velocity.hpp"

namespace suncoord {

namespace {

// The arrays of one call; the engine's items are the indices k.
struct DateArrays {
    const double* jd;
    Vector3* positions;
    Vector3* velocities;  // nullptr: positions only
    Frame frame;
};

std::size_t compute_items(const void* context, std::int64_t begin, std::int64_t end, char*) {
    const auto& arrays = *static_cast<const DateArrays*>(context);
    const auto last = static_cast<std::size_t>(end);
    for (auto k = static_cast<std::size_t>(begin); k < last; ++k) {
        arrays.positions[k] = sun_coordinates(arrays.jd[k], arrays.frame);
        if (arrays.velocities != nullptr) {
            arrays.velocities[k] = sun_velocity(arrays.jd[k], arrays.frame);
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
                           int jobs) {
    compute_arrays(DateArrays{jd, positions, nullptr, frame}, count, jobs);
}

void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                        Vector3* velocities, std::size_t count, Frame frame,
                                        int jobs) {
    compute_arrays(DateArrays{jd, positions, velocities, frame}, count, jobs);
}

void sun_rectangular_coordinates_array(const double* jd, Vector3* positions, std::size_t count,
                                       int jobs) {
    sun_coordinates_array(jd, positions, count, Frame::classic, jobs);
}

}  // namespace suncoord
