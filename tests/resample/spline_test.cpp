#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numeric/onebased.h"
#include "resample/spline.h"

namespace velmora {
namespace {

// A one-based copy of `values`: element 0 is the spare.
std::vector<double> onebased(std::vector<double> values)
{
    values.insert(values.begin(), 0.0);
    return values;
}

// Grid samples of the spline through `intervals`, before any mean removal.
std::vector<double> resampled(const std::vector<double>& intervals, int ngrid, double interval_sec)
{
    std::vector<double> in = onebased(intervals);
    std::vector<double> grid(static_cast<std::size_t>(ngrid) + 1, -1.0);
    splineresample(in.data(), static_cast<int>(intervals.size()), grid.data(), ngrid, interval_sec);
    grid.erase(grid.begin());
    return grid;
}

TEST(SplCoef, NaturalSecondDerivativesOfTheFourKnotExample)
{
    std::vector<double> x = onebased({0.0, 0.8, 1.8, 2.4});
    std::vector<double> y = onebased({0.8, 1.0, 0.6, 0.9});
    std::vector<double> d2(5, 0.0);
    splcoef(x.data(), y.data(), 4, 1e30, 1e30, d2.data());
    EXPECT_EQ(d2[1], 0.0);
    EXPECT_NEAR(d2[2], -1.699620, 5e-7);
    EXPECT_NEAR(d2[3], 2.218631, 5e-7);
    EXPECT_EQ(d2[4], 0.0);
}

// Slopes above 9.9e29 mean a natural end; 9.9e29 itself is a prescribed slope.
TEST(SplCoef, EndSlopeThresholdIsStrict)
{
    const double above = std::nextafter(9.9e29, 1e30);
    struct Case {
        double slope_first, slope_last;
        double d1, d2, d3;
    };
    const Case cases[] = {
        {1e30, 1e30, 0.0, -4.5, 0.0},
        {above, above, 0.0, -4.5, 0.0},
        {9.9e29, 1e30, -3.394286e30, 8.485714e29, 0.0},
        {1e30, 9.9e29, 0.0, -8.485714e29, 3.394286e30},
    };
    std::vector<double> x = onebased({0.0, 1.0, 2.0});
    std::vector<double> y = onebased({1.0, 2.0, 0.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slopes " << c.slope_first << ", " << c.slope_last);
        std::vector<double> d2(4, 0.0);
        splcoef(x.data(), y.data(), 3, c.slope_first, c.slope_last, d2.data());
        const double expected[] = {c.d1, c.d2, c.d3};
        for (int k = 1; k <= 3; k++)
            EXPECT_NEAR(d2[k], expected[k - 1], std::fabs(expected[k - 1]) * 1e-6) << "k = " << k;
    }
}

// With the true end slopes the spline of a cubic is that cubic, on and beyond
// the knot range: this checks both prescribed ends and the extended end pieces.
TEST(SplCoef, PrescribedEndSlopesReproduceACubic)
{
    std::vector<double> x = onebased({0.0, 0.5, 1.5, 2.0, 3.0});
    std::vector<double> y(6, 0.0);
    for (int k = 1; k <= 5; k++)
        y[k] = x[k] * x[k] * x[k];
    std::vector<double> d2(6, 0.0);
    splcoef(x.data(), y.data(), 5, 0.0, 27.0, d2.data());
    for (int k = 1; k <= 5; k++)
        EXPECT_NEAR(d2[k], 6.0 * x[k], 1e-12) << "k = " << k;

    for (double t : {-0.5, 0.3, 1.0, 1.75, 2.9, 3.0, 3.5}) {
        double value = 0.0;
        splint(x.data(), y.data(), d2.data(), 5, t, &value);
        EXPECT_NEAR(value, t * t * t, 1e-12) << "t = " << t;
    }
}

TEST(SplineResample, SamplesOfTheWorkedSeries)
{
    struct Case {
        std::vector<double> intervals;
        double interval_sec;
        std::vector<double> samples;
    };
    const Case cases[] = {
        {{0.8, 1.0, 0.6, 0.9},
         0.25,
         {0.8, 0.913621, 0.994047, 1.008081, 0.930586, 0.795968, 0.665324, 0.599878, 0.650697}},
        {{1.0, 0.5, 2.0, 1.5}, 0.5, {1.0, 0.263771, 0.5, 2.0, 2.898305, 2.919492, 2.355932}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.intervals.size() << " intervals every " << c.interval_sec);
        const std::vector<double> grid = resampled(c.intervals, static_cast<int>(c.samples.size()), c.interval_sec);
        for (std::size_t k = 0; k < c.samples.size(); k++)
            EXPECT_NEAR(grid[k], c.samples[k], 5e-7) << "grid[" << k + 1 << "]";
        // t = 0 is the first knot: its value exactly.
        EXPECT_EQ(grid[0], c.intervals[0]);
    }
}

TEST(SplineResample, GridTimeOnAKnotGivesExactlyTheKnotValue)
{
    // Knots at 0, 1.0, 1.5, 3.5; grid times 1.0 and 1.5 fall on the inner knots.
    const std::vector<double> grid = resampled({1.0, 0.5, 2.0, 1.5}, 7, 0.5);
    EXPECT_EQ(grid[2], 0.5);
    EXPECT_EQ(grid[3], 2.0);
}

// Natural ends through two knots: the straight line of linear resampling.
TEST(SplineResample, TwoKnotsGiveTheStraightLine)
{
    std::vector<double> x = onebased({0.0, 0.8});
    std::vector<double> y = onebased({0.8, 1.0});
    std::vector<double> d2(3, -1.0);
    splcoef(x.data(), y.data(), 2, 1e30, 1e30, d2.data());
    EXPECT_EQ(d2[1], 0.0);
    EXPECT_EQ(d2[2], 0.0);
    const std::vector<double> grid = resampled({0.8, 1.0}, 3, 0.25);
    EXPECT_DOUBLE_EQ(grid[1], 0.8625);
    EXPECT_DOUBLE_EQ(grid[2], 0.925);
}

TEST(SplineResample, ZeroIntervalMakesEverySampleNaN)
{
    const std::vector<double> grid = resampled({0.8, 0.0, 0.6, 0.9, 1.0}, 9, 0.25);
    for (std::size_t k = 0; k < grid.size(); k++)
        EXPECT_TRUE(std::isnan(grid[k])) << "grid[" << k + 1 << "] = " << grid[k];
}

// Exact-size one-based vectors, so the sanitizer build sees any access
// outside them.
TEST(SplineResample, SingleIntervalStaysInsideItsVectors)
{
    double* intervals = vector(1, 1);
    intervals[1] = 0.8;
    double* grid = vector(1, 0);
    grid[0] = -1.0;
    splineresample(intervals, 1, grid, 0, 0.25);
    EXPECT_EQ(grid[0], -1.0);

    // splcoef itself writes nothing for a single knot.
    double* x = vector(1, 1);
    double* y = vector(1, 1);
    double* d2 = vector(1, 1);
    x[1] = 0.0;
    y[1] = 0.8;
    d2[0] = -1.0;
    d2[1] = -1.0;
    splcoef(x, y, 1, 1e30, 1e30, d2);
    EXPECT_EQ(d2[0], -1.0);
    EXPECT_EQ(d2[1], -1.0);

    release_vector(d2, 1, 1);
    release_vector(y, 1, 1);
    release_vector(x, 1, 1);
    release_vector(grid, 1, 0);
    release_vector(intervals, 1, 1);
}

// Which piece serves t is decided by bisection alone, with straight pieces
// (zero second derivatives) here so the value shows the piece.
TEST(Splint, BisectionChoosesThePiece)
{
    struct Case {
        std::vector<double> xa, ya;
        double t, value;
    };
    const Case cases[] = {
        // On a doubled knot: the piece that starts there, not the empty one.
        {{0.0, 0.0, 1.0}, {5.0, 7.0, 9.0}, 0.0, 7.0},
        // Unordered knots: the first midpoint is knot 2, so knots 1 and 2.
        {{0.0, 2.0, 1.0, 3.0}, {0.0, 2.0, 10.0, 30.0}, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        std::vector<double> xa = onebased(c.xa);
        std::vector<double> ya = onebased(c.ya);
        std::vector<double> d2a(xa.size(), 0.0);
        double value = 0.0;
        splint(xa.data(), ya.data(), d2a.data(), static_cast<int>(c.xa.size()), c.t, &value);
        EXPECT_EQ(value, c.value) << "t = " << c.t;
    }
}

// The value is the linear part plus the bracketed curvature sum times h * h,
// then divided by 6. These inputs tell that order from its rearrangements.
TEST(Splint, CurvatureTermIsScaledByHSquaredThenDividedBySix)
{
    std::vector<double> xa = onebased({0.0, 1.1});
    std::vector<double> ya = onebased({0.0, 0.0});
    std::vector<double> d2a = onebased({-1.7, 2.2});
    const double t = 0.99;
    const double h = xa[2] - xa[1];
    const double a = (xa[2] - t) / h;
    const double b = (t - xa[1]) / h;
    const double bracket = (a * a * a - a) * d2a[1] + (b * b * b - b) * d2a[2];
    const double expected = bracket * (h * h) / 6.0;
    ASSERT_NE(expected, bracket * ((h * h) / 6.0));
    ASSERT_NE(expected, bracket * h * h / 6.0);
    ASSERT_NE(expected, bracket / 6.0 * (h * h));

    double value = 1.0;
    splint(xa.data(), ya.data(), d2a.data(), 2, t, &value);
    EXPECT_EQ(value, expected);
}

TEST(SplintDeathTest, ZeroWidthBracketEndsTheRun)
{
    const char* report =
        "^Velmora run-time error\\.\\.\\.\nBad xa input to routine splint\n\\.\\.\\.now exiting to system\\.\\.\\.\n$";
    std::vector<double> ya = onebased({1.0, 2.0, 3.0});
    std::vector<double> d2a = onebased({0.0, 0.0, 0.0});
    double value = 0.0;

    // Below the range the first piece is taken; its two knots coincide.
    std::vector<double> low = onebased({0.0, 0.0, 1.0});
    EXPECT_EXIT(splint(low.data(), ya.data(), d2a.data(), 3, -1.0, &value), testing::ExitedWithCode(1), report);

    // Beyond the range the last piece is taken; its two knots coincide.
    std::vector<double> high = onebased({0.0, 1.0, 1.0});
    EXPECT_EXIT(splint(high.data(), ya.data(), d2a.data(), 3, 5.0, &value), testing::ExitedWithCode(1), report);

    // A single interval has one knot, so any grid point meets a zero width.
    std::vector<double> one = onebased({0.8});
    std::vector<double> grid(2, 0.0);
    EXPECT_EXIT(splineresample(one.data(), 1, grid.data(), 1, 0.25), testing::ExitedWithCode(1), report);
}

}  // namespace
}  // namespace velmora
