// Worker threads for the routines that spread many dates over the cores.
#ifndef SUNCOORD_SUN_WORKERS_HPP
#define SUNCOORD_SUN_WORKERS_HPP

#include <thread>

#include "suncoord/export.hpp"

namespace suncoord {

// The most threads a routine of the library starts at once.
inline constexpr int MAX_JOBS = 256;

// available_cores: the number of processors this process may run on, from
// its CPU affinity mask where the system gives one (Linux
// sched_getaffinity), otherwise std::thread::hardware_concurrency(). At
// least 1, at most MAX_JOBS.
SUNCOORD_API int available_cores();

// resolve_jobs: the number of threads for a request of jobs threads:
// available_cores() when jobs is 0 or less, otherwise jobs, at most
// MAX_JOBS.
SUNCOORD_API int resolve_jobs(int jobs);

// A group of threads, each running body(context, k) with k = 0, 1, ...,
// started by the constructor and joined by join() or the destructor. When
// the system refuses a thread, no further thread is started: started() says
// how many run, perhaps none, so a body must share its work in a way that
// any number of threads, or the calling thread alone, completes. The group
// allocates nothing itself; each std::thread allocates its own start record.
class WorkerThreads {
public:
    using Body = void (*)(void* context, int worker);

    WorkerThreads(int count, Body body, void* context) noexcept;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    int started() const noexcept { return started_; }
    void join() noexcept;

private:
    std::thread threads_[MAX_JOBS];
    int started_ = 0;
};

}  // namespace suncoord

#endif
