#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "numeric/failurescope.h"
#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"

namespace velmora {
namespace {

// Bytes the allocator has handed out and not taken back (0 under a
// sanitizer's allocator, where LeakSanitizer checks the same thing).
std::size_t bytesinuse()
{
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts bytes in use in the heap, and hblkhd counts bytes in blocks mapped on their
    // own, which is where multi-megabyte arrays go.
    return info.uordblks + info.hblkhd;
}

TEST(FailureScope, FatalConditionsThrowTheirMessageInsteadOfExiting)
{
    // Keeps runstop's line off stderr so that it can be checked below.
    report_capture capture;
    failure_scope scope;
    try {
        runerror("gaussj: Singular Matrix-1");
        FAIL() << "runerror returned";
    } catch (const run_failure& failure) {
        EXPECT_STREQ(failure.what(), "gaussj: Singular Matrix-1");
    }
    try {
        runstop("No output file x.dis!");
        FAIL() << "runstop returned";
    } catch (const run_failure& failure) {
        EXPECT_STREQ(failure.what(), "No output file x.dis!");
    }
    // runerror's banner is not printed; runstop's line is its whole report.
    EXPECT_EQ(capture.text(), "No output file x.dis!\n");
}

TEST(FailureScope, OutsideAScopeFatalConditionsStillEndTheProcess)
{
    // The anchors require stderr to hold exactly that one line.
    EXPECT_EXIT(runstop("No output file x.tms!"), ::testing::ExitedWithCode(1), "^No output file x.tms!\n$");
}

TEST(FailureScope, ArraysHeldWhenAFailureUnwindsAreReleased)
{
    const std::size_t before = bytesinuse();
    // 50 rounds of an 8 MB vector plus a matrix. Leaking even one round would go past the 1 MB
    // allowed below.
    for (int i = 0; i < 50; i++) {
        try {
            failure_scope scope;
            double* kept = vector(1, 1 << 20);  // 8 MB each time
            double** m = matrix(1, 100, 1, 100);
            kept[1] = m[1][1] = 0.0;
            runerror("The data length is not enough!\n");
        } catch (const run_failure&) {
        }
    }
    EXPECT_LT(bytesinuse(), before + (1u << 20));
}

TEST(FailureScope, ArraysOutlivingASuccessfulScopeBelongToTheEnclosingOne)
{
    const std::size_t before = bytesinuse();
    double* released_by_caller = nullptr;
    try {
        failure_scope outer;
        {
            failure_scope inner;
            released_by_caller = vector(1, 10);
            double* passed_on = vector(1, 1 << 20);  // left to the outer scope
            passed_on[1] = 0.0;
        }
        // Released by the caller before the failure, so the outer scope must not release it again
        // while unwinding.
        release_vector(released_by_caller, 1, 10);
        runerror("no convergence in 30 svdcmp iterations");
    } catch (const run_failure&) {
    }
    EXPECT_LT(bytesinuse(), before + (1u << 20));

    // Without a scope the caller owns what it makes, as velmora always has.
    double* owned = vector(1, 4);
    {
        failure_scope scope;
    }
    // Still usable after a scope opened and closed around nothing, since a scope takes only what
    // is made inside it.
    owned[4] = 1.0;
    release_vector(owned, 1, 4);
}

TEST(FailureScope, AGrownVectorIsTrackedAtItsNewAddress)
{
    const std::size_t before = bytesinuse();
    try {
        failure_scope scope;
        double* values = vector(1, 10);
        // The grown array may move. The write to its last element touches the new block, which the
        // scope must release at the failure.
        values = resize_vector(values, 2 << 20);
        ASSERT_NE(values, nullptr);
        values[(2 << 20) - 1] = 1.0;
        runerror("allocation failure in vector()");
    } catch (const run_failure&) {
    }
    EXPECT_LT(bytesinuse(), before + (1u << 20));
}

TEST(ReportCapture, CollectsTheThreadsReportsUntilItEnds)
{
    ::testing::internal::CaptureStderr();
    {
        report_capture outer;
        report("average: %lf\n", 0.75);
        {
            report_capture inner;
            report("scale: %5.5lf (%ld pt)\n", 25.0, 100L);
            // The inner capture holds only its own line. The outer capture's line below shows that
            // a report goes to the innermost live capture alone.
            EXPECT_EQ(inner.text(), "scale: 25.00000 (100 pt)\n");
        }
        EXPECT_EQ(outer.text(), "average: 0.750000\n");
    }
    report("sd: %lf \n", 1.5);
    // Once every capture has ended, report writes to stderr again, so only this last line reaches
    // it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "sd: 1.500000 \n");
}

}  // namespace
}  // namespace velmora
