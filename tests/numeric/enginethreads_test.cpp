/*
 * Checks the engine's thread count and runparts. The automatic count is the number of processors
 * in the process's affinity mask. setenginethreads overrides the count for the calling thread
 * only, and 0 or a negative value returns to the automatic count. runparts(n, f) calls f once for
 * each part from 0 to n-1, and part 0 runs on the caller.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

#include "numeric/enginethreads.h"

namespace velmora {
namespace {

TEST(EngineThreads, AutomaticCountIsTheProcessorsTheProcessMayUse)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    // CPU_COUNT counts the processors this process may run on, which can be fewer than the machine
    // has.
    EXPECT_EQ(enginethreads(), CPU_COUNT(&set));
}

TEST(EngineThreads, OverrideBelongsToTheCallingThread)
{
    const int automatic = enginethreads();
    setenginethreads(3);
    EXPECT_EQ(enginethreads(), 3);
    int seen_elsewhere = 0;
    // A new thread has no override of its own, so it sees the automatic count.
    std::thread([&] { seen_elsewhere = enginethreads(); }).join();
    EXPECT_EQ(seen_elsewhere, automatic);

    setenginethreads(-2);
    EXPECT_EQ(enginethreads(), automatic);
    setenginethreads(1);
    EXPECT_EQ(enginethreads(), 1);
    setenginethreads(0);
    EXPECT_EQ(enginethreads(), automatic);
}

TEST(RunParts, RunsEveryPartOnceWithPartZeroOnTheCaller)
{
    for (int parts : {0, 1, 2, 5, 16}) {
        // The counters are atomic because parts may run at the same time on different threads.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        std::thread::id part_zero_thread;
        runparts(parts, [&](int p) {
            runs[static_cast<std::size_t>(p)]++;
            if (p == 0)
                part_zero_thread = std::this_thread::get_id();
        });
        for (int p = 0; p < parts; p++)
            EXPECT_EQ(runs[static_cast<std::size_t>(p)], 1) << "part " << p << " of " << parts;
        if (parts > 0) {
            EXPECT_EQ(part_zero_thread, std::this_thread::get_id());
        }
    }
}

}  // namespace
}  // namespace velmora
