#include "program/output/worker_threads.hpp"

namespace suncoord {

WorkerThreads::WorkerThreads(int count, Body body, void* context) noexcept {
    const int wanted = count < MAX_JOBS ? count : MAX_JOBS;
    for (int k = 0; k < wanted; ++k) {
        try {
            threads_[k] = std::thread(body, context, k);
        } catch (...) {
            // No thread (std::system_error) or no memory for its start
            // record (std::bad_alloc): the threads already running share
            // the work.
            break;
        }
        started_ = k + 1;
    }
}

WorkerThreads::~WorkerThreads() { join(); }

void WorkerThreads::join() noexcept {
    for (int k = 0; k < started_; ++k) {
        if (threads_[k].joinable()) {
            threads_[k].join();
        }
    }
}

}  // namespace suncoord
