#pragma once

#include <system_error>
#include <thread>
#include <vector>

#include "numeric/cancellation.h"

namespace velmora {

// The number of threads the fast stages split their work over: the number
// of processors this process may run on (its CPU affinity), unless the
// calling thread has set its own count with setenginethreads. A command that
// runs several analyses side by side sets 1 in each of its workers.
int enginethreads();

// Sets the count for the calling thread only; 0 returns to the automatic
// count. Counts below 0 are taken as 0.
void setenginethreads(int count);

// Runs part(0), ..., part(parts - 1) side by side: part 0 on the calling
// thread, the others on threads of their own, and returns when all are done.
// A part must not throw and must not end the run: every check that can stop
// the run belongs to the calling thread, before or after. When a thread
// cannot be started, its part runs on the calling thread instead. The parts
// see the calling thread's cancel flag (cancelrequested).
template <class Part>
void runparts(int parts, const Part& part)
{
    std::vector<std::jthread> helpers;
    std::vector<int> leftover;
    if (parts > 1)
        helpers.reserve(static_cast<std::size_t>(parts - 1));
    for (int p = 1; p < parts; p++) {
        try {
            helpers.emplace_back([&part, p, flag = currentcancelflag()] {
                const cancellation_scope scope(flag);
                part(p);
            });
        } catch (const std::system_error&) {
            leftover.push_back(p);
        }
    }
    if (parts >= 1)
        part(0);
    for (int p : leftover)
        part(p);
}

}  // namespace velmora
