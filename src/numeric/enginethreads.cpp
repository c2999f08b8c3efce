#include "numeric/enginethreads.h"

#include <sched.h>

#include <thread>

namespace velmora {

namespace {

thread_local int thread_override = 0;

int affinitycount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) >= 1)
        return CPU_COUNT(&set);
    // More processors than the set describes, or no answer: every one the
    // system reports.
    const unsigned reported = std::thread::hardware_concurrency();
    return (reported >= 1) ? static_cast<int>(reported) : 1;
}

}  // namespace

int enginethreads()
{
    if (thread_override > 0)
        return thread_override;
    // The affinity cannot change behind the process's back in a way that
    // matters here, so it is asked once.
    static const int automatic = affinitycount();
    return automatic;
}

void setenginethreads(int count)
{
    thread_override = (count > 0) ? count : 0;
}

}  // namespace velmora
