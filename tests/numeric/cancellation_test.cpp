#include <gtest/gtest.h>

#include <atomic>

#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"

namespace velmora {
namespace {

TEST(Cancellation, ReachesEveryPartAndStopsOnlyWhereAsked)
{
    // Without a scope nothing is ever cancelled: velmora and the commands.
    EXPECT_FALSE(cancelrequested());
    EXPECT_NO_THROW(stopifcancelled());

    cancel_flag flag;
    {
        const cancellation_scope scope(&flag);
        EXPECT_NO_THROW(stopifcancelled());
        flag.request();
        EXPECT_THROW(stopifcancelled(), run_cancelled);

        // The parts on threads of their own see the flag of the thread that
        // started them, so that they can leave their chunks early.
        std::atomic<int> seen{0};
        runparts(4, [&](int) { seen += cancelrequested() ? 1 : 0; });
        EXPECT_EQ(seen.load(), 4);

        // An inner scope without a flag shields its work; the outer flag
        // holds again after it.
        {
            const cancellation_scope shielded(nullptr);
            EXPECT_FALSE(cancelrequested());
        }
        EXPECT_TRUE(cancelrequested());
    }
    EXPECT_FALSE(cancelrequested());
}

}  // namespace
}  // namespace velmora
