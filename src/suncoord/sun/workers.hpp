// Worker threads for the routines that spread many dates over the cores.
#ifndef SUNCOORD_SUN_WORKERS_HPP
#define SUNCOORD_SUN_WORKERS_HPP


namespace suncoord {

// The most threads a routine of the library starts at once.
inline constexpr int MAX_JOBS = 256;

// available_cores: the number of processors this process may run on, from
// its CPU affinity mask where the system gives one (Linux
// sched_getaffinity), otherwise std::thread::hardware_concurrency(). At
// least 1, at most MAX_JOBS.
int available_cores();

// resolve_jobs: the number of threads for a request of jobs threads:
// available_cores() when jobs is 0 or less, otherwise jobs, at most
// MAX_JOBS.
int resolve_jobs(int jobs);

}  // namespace suncoord

#endif
