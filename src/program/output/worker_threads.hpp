// A group of worker threads for the table engine.
#ifndef SUNCOORD_DRIVER_WORKER_THREADS_HPP
#define SUNCOORD_DRIVER_WORKER_THREADS_HPP

#include <thread>

#include "suncoord/sun/workers.hpp"

namespace suncoord {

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
