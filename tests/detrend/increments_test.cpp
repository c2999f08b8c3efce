/*
 * Tests the coarse-graining step, which sums a one-based grid over windows of one scale, and the
 * helpers it relies on: scalepoints, which turns a scale in seconds into a point count, and
 * movingsums, which forms the window sums. stderr is captured because coarsegrain reports the
 * scale, the detrending status and the spread there. A fatal case exits with code 1 after the
 * scale line. Each returned increments value owns a one-based array, and the test frees it with
 * release_vector using the same bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "detrend/increments.h"
#include "numeric/onebased.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;

// poly_terms of 1 is the setting that the expected reports print as WITHOUT detrending; the other
// run_settings fields keep their defaults.
run_settings undetrended(double scale_sec, double interval_sec)
{
    run_settings settings;
    settings.poly_terms = 1;
    settings.scale_sec = scale_sec;
    settings.interval_sec = interval_sec;
    return settings;
}

TEST(CoarseGrain, SumsEachScaleAndMeasuresTheSpread)
{
    // Scale 2 points over seven grid points: four increments, the last two
    // grid points in none of them.
    const double grid[] = {0, 1, 2, 3, 4, 5, 6, 7};
    ::testing::internal::CaptureStderr();
    // Worked: 7 grid points at scale 2 hold floor(7/2) = 3 whole scales; leaving one out gives 2 *
    // 2 = 4 increments, where increment w is grid[w] + grid[w+1], from 1+2 = 3 up to 4+5 = 9.
    const increments incs = coarsegrain(grid, 7, undetrended(2.0, 1.0));
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(incs.scale_pts, 2);
    ASSERT_EQ(incs.nincr, 4);
    // The increments are one-based, so incr[1..4] is the range incr + 1 to incr + 5.
    EXPECT_EQ(std::vector<double>(incs.incr + 1, incs.incr + 5), (std::vector<double>{3, 5, 7, 9}));
    EXPECT_EQ(incs.incr_mean, 6.0);
    // The deviations from 6 are -3, -1, 1 and 3; their squares sum to 20, and 20 / 4 = 5, so the
    // spread divides by the count, not by the count minus one.
    EXPECT_DOUBLE_EQ(incs.incr_sd, std::sqrt(5.0));
    // The report prints the scale with five decimals and its point count, then the detrending
    // status, then sd with six decimals and a trailing space.
    EXPECT_EQ(err, "scale: 2.00000 (2 pt)\nWITHOUT detrending\nsd: 2.236068 \n");
    release_vector(incs.incr, 1, incs.nincr);
}

TEST(CoarseGrain, NumberOfIncrementsLeavesOneScaleOut)
{
    // Worked at 100 points per scale: 1099 holds 10 whole scales, giving 900 increments; 1100
    // holds 11, giving 1000; 200 holds 2, giving 100.
    for (const auto& [ngrid, expected] : std::vector<std::pair<int, int>>{{1000, 900}, {1099, 900}, {1100, 1000}, {200, 100}}) {
        // Size ngrid + 1 because the grid is read one-based up to index ngrid; all zeros make
        // every sum and the spread exactly 0.
        std::vector<double> grid(ngrid + 1, 0.0);
        ::testing::internal::CaptureStderr();
        const increments incs = coarsegrain(grid.data(), ngrid, undetrended(25.0, 0.25));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(incs.nincr, expected) << "ngrid " << ngrid;
        EXPECT_EQ(incs.incr_sd, 0.0);
        EXPECT_EQ(err, "scale: 25.00000 (100 pt)\nWITHOUT detrending\nsd: 0.000000 \n");
        release_vector(incs.incr, 1, incs.nincr);
    }
}

TEST(ScalePoints, RoundsToTheNearestPointWithHalvesUp)
{
    EXPECT_EQ(scalepoints(25.0, 0.25), 100);
    // 2.5 points rounds up to 3, and 3.0 / 2.0 = 1.5 rounds up to 2, while 1.49 rounds down to 1.
    EXPECT_EQ(scalepoints(2.5, 1.0), 3);
    EXPECT_EQ(scalepoints(3.0, 2.0), 2);
    EXPECT_EQ(scalepoints(2.98, 2.0), 1);
    // 0.4 rounds to 0 without exiting here; coarsegrain is what stops on a zero-point scale.
    EXPECT_EQ(scalepoints(2.0, 5.0), 0);
    // 1e12 / 0.01 is 1e14 points, which counts as too long; a NaN scale has its own message.
    EXPECT_EXIT(scalepoints(1e12, 0.01), ExitedWithCode(1), "\nThe scale is too long for the resampling interval!\n");
    EXPECT_EXIT(scalepoints(NAN, 0.25), ExitedWithCode(1), "\nThe scale is not a number!\n");
}

TEST(MovingSums, EachSumAddsItsOwnValuesInAscendingOrder)
{
    // The tiled loop must give, bit for bit, the plain sum of each window.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    const int scale_pts = 37;
    const int nincr = 2000;
    // Window w covers grid[w..w+scale_pts-1], so the last window, at w = nincr, needs indices up
    // to nincr + scale_pts - 1.
    std::vector<double> grid(nincr + scale_pts + 1);
    for (double& g : grid)
        g = value(random) * 1e3;
    std::vector<double> incr(nincr + 1);
    movingsums(grid.data(), scale_pts, incr.data(), nincr);
    // The reference adds each window from its first value upward. Signed values scaled to 1e3 make
    // the rounding depend on that order, and ASSERT_EQ then demands the same bits.
    for (int w = 1; w <= nincr; w++) {
        double sum = 0.0;
        for (int i = w; i <= w + scale_pts - 1; i++)
            sum += grid[i];
        ASSERT_EQ(incr[w], sum) << "increment " << w;
    }
}

TEST(CoarseGrain, StopsWhenTheScaleOrTheDataAreTooShort)
{
    // The grid's values do not matter here: each call exits right after the scale line, which the
    // regex anchors at its start.
    const std::vector<double> grid(300, 1.0);
    // An interval above twice the scale leaves no point in a scale.
    EXPECT_EXIT(coarsegrain(grid.data(), 299, undetrended(2.0, 5.0)), ExitedWithCode(1),
                "^scale: 2.00000 \\(0 pt\\)\nVelmora run-time error\\.\\.\\.\nThe scale is too short for the resampling interval!\n");
    // Fewer than two scales of grid: no increment.
    EXPECT_EXIT(coarsegrain(grid.data(), 199, undetrended(25.0, 0.25)), ExitedWithCode(1),
                "^scale: 25.00000 \\(100 pt\\)\nVelmora run-time error\\.\\.\\.\nThe data length is not enough!\n\n\\.\\.\\.now");
    run_settings detrended = undetrended(25.0, 0.25);
    detrended.poly_terms = 3;
    // Detrending does not change the length rule: 99 points is under one scale, and 150 points
    // holds one whole scale, which leaves none once one is left out. Both stop before any
    // detrending line is printed.
    EXPECT_EXIT(coarsegrain(grid.data(), 99, detrended), ExitedWithCode(1),
                "^scale: 25.00000 \\(100 pt\\)\nVelmora run-time error\\.\\.\\.\nThe data length is not enough!\n\n\\.\\.\\.now");
    EXPECT_EXIT(coarsegrain(grid.data(), 150, detrended), ExitedWithCode(1),
                "^scale: 25.00000 \\(100 pt\\)\nVelmora run-time error\\.\\.\\.\nThe data length is not enough!\n\n\\.\\.\\.now");
}

}  // namespace
}  // namespace velmora
