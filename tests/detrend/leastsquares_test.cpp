/*
 * Runs three least-squares cases through both fitting routines, fitnormal and fitsvd, as one
 * value-parameterized suite. The two routines share a calling form: one-based x and y, a point
 * count, a one-based coefficient array, the number of terms, and an out-pointer for the residual
 * sum of squares.
 */
#include <gtest/gtest.h>

#include "detrend/normalfit.h"
#include "detrend/svdfit.h"

namespace velmora {
namespace {

// Both fitting routines share one calling form and must agree on
// well-conditioned data.
using fit_routine = void (*)(const double*, const double*, int, double*, int, double*);

class LeastSquares : public ::testing::TestWithParam<fit_routine> {};

TEST_P(LeastSquares, ExactLineIsRecovered)
{
    // Six slots with index 0 unused, since the routines read points 1..5.
    double x[6];
    double y[6];
    for (int i = 1; i <= 5; i++) {
        x[i] = i;
        y[i] = 2.0 + 3.0 * i;
    }
    double coef[3];
    // rss starts at -1, so a routine that never writes it fails the check.
    double rss = -1.0;
    GetParam()(x, y, 5, coef, 2, &rss);
    EXPECT_NEAR(coef[1], 2.0, 1e-12);
    EXPECT_NEAR(coef[2], 3.0, 1e-12);
    EXPECT_NEAR(rss, 0.0, 1e-20);
    EXPECT_EQ(y[3], 11.0);  // inputs untouched
}

TEST_P(LeastSquares, ResidualSumOfSquaresOfAnInexactLine)
{
    const double x[5] = {0.0, 1.0, 2.0, 3.0, 4.0};
    const double y[5] = {0.0, 0.0, 1.0, 0.0, 1.0};
    double coef[3];
    double rss = -1.0;
    // Worked: the mean of x over 1..4 is 2.5 and the mean of y is 0.5, so the slope is 1.0 / 5.0 =
    // 0.2 and the intercept is 0. The residuals -0.2, 0.6, -0.6 and 0.2 square-sum to 0.8.
    GetParam()(x, y, 4, coef, 2, &rss);
    EXPECT_NEAR(coef[1], 0.0, 1e-14);
    EXPECT_NEAR(coef[2], 0.2, 1e-14);
    EXPECT_NEAR(rss, 0.8, 1e-14);
}

TEST_P(LeastSquares, QuadraticThroughThreePoints)
{
    // Three points and three terms leave no freedom, so the fit is exact.
    const double x[4] = {0.0, -1.0, 0.5, 2.0};
    const double y[4] = {0.0, 6.0, 0.75, 9.0};  // 1 - 2x + 3x^2
    double coef[4];
    double rss = -1.0;
    GetParam()(x, y, 3, coef, 3, &rss);
    EXPECT_NEAR(coef[1], 1.0, 1e-13);
    EXPECT_NEAR(coef[2], -2.0, 1e-13);
    EXPECT_NEAR(coef[3], 3.0, 1e-13);
    EXPECT_NEAR(rss, 0.0, 1e-24);
}

// The name generator tells the two routines apart by comparing function pointers.
INSTANTIATE_TEST_SUITE_P(BothMethods, LeastSquares, ::testing::Values(&fitnormal, &fitsvd),
                         [](const auto& info) { return info.param == &fitnormal ? "NormalEquations" : "Svd"; });

}  // namespace
}  // namespace velmora
