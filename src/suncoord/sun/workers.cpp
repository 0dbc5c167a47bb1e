/*
 * Turns a requested thread count into one between 1 and MAX_JOBS; zero or less falls back to the
 * processors available.
 */
#include "suncoord/sun/workers.hpp"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace suncoord {

int available_cores() {
    int cores = 0;
#if defined(__linux__) && defined(CPU_COUNT)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = CPU_COUNT(&set);
    }
#endif
    if (cores <= 0) {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    // hardware_concurrency returns 0 when the count is unknown, and at least one thread is needed.
    if (cores <= 0) {
        return 1;
    }
    return cores < MAX_JOBS ? cores : MAX_JOBS;
}

int resolve_jobs(int jobs) {
    if (jobs <= 0) {
        return available_cores();
    }
    return jobs < MAX_JOBS ? jobs : MAX_JOBS;
}

}  // namespace suncoord
