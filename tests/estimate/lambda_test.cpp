/*
 * Tests estimatelambda and lngamma. estimatefor pads the increments for the one-based call,
 * captures stderr and keeps the values the estimator leaves behind. The tests cover a heavy-tailed
 * sample, a negative square reported on stderr with lambda set to 0, the exit on a zero or
 * non-finite deviation, and lngamma at known points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "estimate/lambda.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;

// The two outputs of one estimatelambda call, what it printed to stderr, and the increments as the
// call left them.
struct estimate {
    double lambda2 = 0.0;
    double lambda = 0.0;
    std::string err;
    std::vector<double> standardised;
};

// values are the centred increments, stored one-based for the estimator.
estimate estimatefor(std::vector<double> values, double incr_sd, double q)
{
    // A zero at index 0 makes the vector one-based, so the count passed is one less than the size.
    values.insert(values.begin(), 0.0);
    estimate e;
    ::testing::internal::CaptureStderr();
    estimatelambda(values.data(), static_cast<int>(values.size()) - 1, incr_sd, q, &e.lambda2, &e.lambda);
    e.err = ::testing::internal::GetCapturedStderr();
    // The padding is dropped; the estimator divides the values in place by incr_sd, so -2 becomes
    // -sqrt(2) and 0 stays 0.
    e.standardised.assign(values.begin() + 1, values.end());
    return e;
}

TEST(EstimateLambda, HeavyTailsGiveAPositiveSquare)
{
    // Increments 1, 3, 3, 5 centred on 3, with population deviation sqrt(2).
    const estimate e = estimatefor({-2, 0, 0, 2}, std::sqrt(2.0), 0.25);
    EXPECT_NEAR(e.standardised[0], -std::sqrt(2.0), 1e-15);
    EXPECT_EQ(e.standardised[1], 0.0);
    EXPECT_NEAR(e.lambda2, 2.201654, 5e-7);
    EXPECT_NEAR(e.lambda, 1.483797, 5e-7);
    // When the square is positive, lambda is exactly its square root.
    EXPECT_EQ(e.lambda, std::sqrt(e.lambda2));
    EXPECT_EQ(e.err, "");

    // The estimate depends on the moment order.
    EXPECT_NEAR(estimatefor({-2, 0, 0, 2}, std::sqrt(2.0), 0.5).lambda2, 0.864169, 5e-7);
}

TEST(EstimateLambda, NonPositiveSquareIsReportedAndGivesZero)
{
    // Equal magnitudes with unit deviation give a negative square; lambda becomes 0 and the value
    // goes to stderr.
    const estimate e = estimatefor({1, -1, 1, -1}, 1.0, 0.25);
    EXPECT_NEAR(e.lambda2, -0.570935, 5e-7);
    EXPECT_EQ(e.lambda, 0.0);
    EXPECT_EQ(e.err, "square of lambda = -0.570935\n");
}

TEST(EstimateLambda, ZeroOrNonFiniteDeviationStopsTheRun)
{
    // Each of zero, NaN and infinity must end the process with code 1.
    for (double sd : {0.0, double(NAN), double(INFINITY)}) {
        double incr[] = {0.0, 0.0, 0.0};
        double lambda2 = 0.0;
        double lambda = 0.0;
        EXPECT_EXIT(estimatelambda(incr, 2, sd, 0.25, &lambda2, &lambda), ExitedWithCode(1),
                    "\nThe standard deviation of the increments is zero or not finite!\n");
    }
}

TEST(LnGamma, MatchesKnownValues)
{
    // Gamma(1) = Gamma(2) = 1, so both logs are 0; lngamma(0.5) is ln(sqrt(pi)).
    EXPECT_NEAR(lngamma(1.0), 0.0, 1e-15);
    EXPECT_NEAR(lngamma(2.0), 0.0, 1e-15);
    EXPECT_NEAR(lngamma(0.5), 0.5723649429247001, 1e-13);
    EXPECT_NEAR(lngamma(1.5), -0.1207822376352452, 1e-13);
    EXPECT_NEAR(lngamma(0.625), 0.360829495489, 1e-12);
}

}  // namespace
}  // namespace velmora
