#include "suncoord/sun/positions.hpp"

#include <atomic>
#include <thread>

#include "suncoord/sun/position.hpp"
#include "suncoord/sun/velocity.hpp"
#include "suncoord/sun/workers.hpp"

namespace suncoord {

namespace {

// Dates per share of the work: large enough that taking a share costs
// nothing beside 256 positions, small enough to keep the threads even.
constexpr std::size_t SHARE = 256;

struct ArrayWork {
    const double* jd;
    Vector3* positions;
    std::size_t count;
    std::atomic<std::size_t> next_share{0};
};

// Takes shares of the dates in turn until none is left.
void compute_shares(void* context, int) {
    auto& work = *static_cast<ArrayWork*>(context);
    for (;;) {
        const std::size_t share = work.next_share.fetch_add(1, std::memory_order_relaxed);
        const std::size_t first = share * SHARE;
        if (first >= work.count) {
            return;
        }
        const std::size_t end = work.count - first < SHARE ? work.count : first + SHARE;
        for (std::size_t k = first; k < end; ++k) {
            work.positions[k] = sun_rectangular_coordinates(work.jd[k]);
        }
    }
}

// One thread's part: a type of this file only, so that the thread's start
// record is no symbol of the library.
struct ShareTaker {
    ArrayWork* work;
    void operator()() const { compute_shares(work, 0); }
};

}  // namespace

void sun_rectangular_coordinates_array(const double* jd, Vector3* positions, std::size_t count,
                                       int jobs) {
    const std::size_t shares = count / SHARE + (count % SHARE != 0 ? 1 : 0);
    std::size_t threads = static_cast<std::size_t>(resolve_jobs(jobs));
    if (threads > shares) {
        threads = shares;
    }
    if (threads <= 1) {
        for (std::size_t k = 0; k < count; ++k) {
            positions[k] = sun_rectangular_coordinates(jd[k]);
        }
        return;
    }
    ArrayWork work{jd, positions, count};
    // The calling thread is one of the threads. When the system refuses a
    // thread, those already running share the work.
    std::thread others[MAX_JOBS];
    std::size_t started = 0;
    for (; started + 1 < threads; ++started) {
        try {
            others[started] = std::thread(ShareTaker{&work});
        } catch (...) {
            break;
        }
    }
    compute_shares(&work, 0);
    for (std::size_t k = 0; k < started; ++k) {
        others[k].join();
    }
}

void sun_coordinates_array(const double* jd, Vector3* positions, std::size_t count, Frame frame,
                           int jobs) {
    if (frame == Frame::classic || frame == Frame::j2000) {
        sun_rectangular_coordinates_array(jd, positions, count, jobs);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        positions[k] = sun_coordinates(jd[k], frame);
    }
}

void sun_coordinates_and_velocity_array(const double* jd, Vector3* positions,
                                        Vector3* velocities, std::size_t count, Frame frame,
                                        int) {
    for (std::size_t k = 0; k < count; ++k) {
        positions[k] = sun_coordinates(jd[k], frame);
        velocities[k] = sun_velocity(jd[k], frame);
    }
}

}  // namespace suncoord
