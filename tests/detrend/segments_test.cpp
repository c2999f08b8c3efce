#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "detrend/normalfit.h"
#include "detrend/onebased_fill.h"
#include "detrend/polynomial.h"
#include "detrend/segments.h"
#include "detrend/svdfit.h"
#include "detrend/segmentsfast.h"
#include "numeric/cancellation.h"
#include "numeric/failurescope.h"

namespace velmora {
namespace {

using testing::fatal_report;

TEST(CheckDetrendLengthDeathTest, GridShorterThanOneScaleStops)
{
    // The message carries its own line end, so an empty line follows it.
    EXPECT_EXIT(checkdetrendlength(2, 3), ::testing::ExitedWithCode(1),
                fatal_report("The data length is not enough!\n"));
}

TEST(CheckDetrendLength, GridOfOneScaleIsEnough)
{
    ::testing::internal::CaptureStderr();
    checkdetrendlength(3, 3);
    checkdetrendlength(1000, 100);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AnnounceDetrend, PrintsThePolynomialOrder)
{
    ::testing::internal::CaptureStderr();
    announcedetrend(3);
    announcedetrend(2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "detrend using polynomial fits of order 2\n"
              "detrend using polynomial fits of order 1\n");
}

class DetrendSegments : public ::testing::TestWithParam<int> {};  // fit_method

TEST_P(DetrendSegments, EachSegmentIsFittedOnItsOwn)
{
    // Lines through (1,4,9) and (0,0,3) at positions 1,2,3 leave the residuals
    // (1/3,-2/3,1/3) and (1/2,-1,1/2); one fit over all six would not.
    double incr[7] = {-5.0, 1.0, 4.0, 9.0, 0.0, 0.0, 3.0};
    detrendsegments(incr, 6, 3, 2, GetParam());
    const double expected[6] = {1.0 / 3, -2.0 / 3, 1.0 / 3, 0.5, -1.0, 0.5};
    for (int k = 1; k <= 6; k++)
        EXPECT_NEAR(incr[k], expected[k - 1], 1e-13) << k;
    EXPECT_EQ(incr[0], -5.0);
}

TEST_P(DetrendSegments, ResidualsAreFromTheFitAgainstLocalPositions)
{
    // Every segment, wherever it stands, is fitted against 1..scale_pts and
    // its values replaced by value - polyval(position), to the last bit.
    const int scale_pts = 7;
    const int poly_terms = 4;
    double incr[15] = {};
    for (int k = 1; k <= 14; k++)
        incr[k] = std::sin(0.9 * k) * 100.0 + 0.37 * k * k;
    double original[15];
    std::copy(incr, incr + 15, original);
    detrendsegments(incr, 14, scale_pts, poly_terms, GetParam());

    double x[8];
    for (int k = 1; k <= scale_pts; k++)
        x[k] = k;
    for (int start = 0; start < 14; start += scale_pts) {
        double coef[5];
        double rss;
        if (GetParam() <= 1)
            fitnormal(x, original + start, scale_pts, coef, poly_terms, &rss);
        else
            fitsvd(x, original + start, scale_pts, coef, poly_terms, &rss);
        for (int k = 1; k <= scale_pts; k++)
            EXPECT_EQ(incr[start + k], original[start + k] - polyval(x[k], coef, poly_terms)) << start + k;
    }
}

TEST_P(DetrendSegments, StraightLinesLeaveZeroResiduals)
{
    double incr[13];
    for (int k = 1; k <= 4; k++) {
        incr[k] = 10.0 + 2.5 * k;
        incr[4 + k] = -3.0 - 0.75 * k;
        incr[8 + k] = 1e3;
    }
    detrendsegments(incr, 12, 4, 2, GetParam());
    for (int k = 1; k <= 12; k++)
        EXPECT_NEAR(incr[k], 0.0, 1e-12) << k;
}

TEST_P(DetrendSegments, QuadraticsVanishWithThreeTerms)
{
    // x^2 in global positions is a different quadratic in each segment's
    // local positions, but still a quadratic.
    double incr[11];
    for (int k = 1; k <= 10; k++)
        incr[k] = 0.5 * k * k - k;
    detrendsegments(incr, 10, 5, 3, GetParam());
    for (int k = 1; k <= 10; k++)
        EXPECT_NEAR(incr[k], 0.0, 1e-12) << k;
}

INSTANTIATE_TEST_SUITE_P(FitMethods, DetrendSegments, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "method" + std::to_string(info.param); });

TEST(DetrendSegments, OnlyWholeSegmentsAreTouched)
{
    // An incomplete tail is never read past incr[nincr], and without a
    // positive segment length there is nothing to fit.
    double incr[6] = {0.0, 1.0, 3.0, 2.0, 7.0, 5.0};
    detrendsegments(incr, 5, 2, 2, 1);
    EXPECT_NEAR(incr[1], 0.0, 1e-12);
    EXPECT_NEAR(incr[4], 0.0, 1e-12);
    EXPECT_EQ(incr[5], 5.0);

    double other[3] = {0.0, 4.0, 6.0};
    detrendsegments(other, 2, 0, 2, 1);
    EXPECT_EQ(other[1], 4.0);
    EXPECT_EQ(other[2], 6.0);
}

TEST(DetrendSegmentsDeathTest, SinglePointSegmentsStopTheNormalEquations)
{
    for (int fit_method : {0, 1}) {
        double incr[3] = {0.0, 4.0, -2.0};
        EXPECT_EXIT(detrendsegments(incr, 2, 1, 2, fit_method), ::testing::ExitedWithCode(1),
                    fatal_report("gaussj: Singular Matrix-2"))
            << fit_method;
    }
}

TEST(DetrendSegments, SinglePointSegmentsAreFittedExactlyBySvd)
{
    double incr[3] = {0.0, 4.0, -2.0};
    detrendsegments(incr, 2, 1, 2, 2);
    EXPECT_NEAR(incr[1], 0.0, 1e-15);
    EXPECT_NEAR(incr[2], 0.0, 1e-15);
}

TEST(DetrendSegments, StopWhenCancelledAndLeaveNothingBehind)
{
    // Both loops, the plain one (singular value decomposition) and the fast
    // one, stop at a segment boundary; the failure scope releases their
    // arrays as run_cancelled unwinds (the sanitized build checks for leaks).
    const int nincr = 4000;
    double* incr = vector(1, nincr);
    for (int k = 1; k <= nincr; k++)
        incr[k] = std::sin(0.01 * k);
    cancel_flag flag;
    flag.request();
    const cancellation_scope cancelled(&flag);
    for (const int fit_method : {1, 2}) {
        EXPECT_THROW(
            {
                failure_scope scope;
                detrendsegmentsfast(incr, nincr, 100, 3, fit_method);
            },
            run_cancelled);
    }
    EXPECT_EQ(incr[1], std::sin(0.01));  // the first segment was never touched
    release_vector(incr, 1, nincr);
}

}  // namespace
}  // namespace velmora
