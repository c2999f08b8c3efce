/*
 * Checks the resampling stage, which turns one-based interval values into an evenly spaced grid by
 * step, linear or cubic spline interpolation. It also checks the rule that rescales milliseconds
 * to seconds, the removal of the mean, and the exits when the grid size is unusable. Most tests go
 * through resamplevalues, which wraps resample, captures its standard error and frees the grid.
 * Tests that call resample directly must release series.grid with release_vector over 1..ngrid
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numeric/onebased.h"
#include "resample/resample.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;

// Runs the stage on values[0..] (stored one-based) and returns the samples
// with the mean restored, the mean and everything printed on standard error.
struct stage_run {
    // Grid values with series_mean added back, so they can be compared to the input values.
    std::vector<double> samples;
    double series_mean = 0.0;
    std::string err;
    // The input values as resample left them in place, after any unit rescaling.
    std::vector<double> rescaled;
};

stage_run resamplevalues(const std::vector<double>& values, int interp_mode, double interval_sec = 0.25)
{
    // Element 0 is the spare of the one-based layout, so the values start at index 1.
    std::vector<double> one_based{0.0};
    one_based.insert(one_based.end(), values.begin(), values.end());
    run_settings settings;
    settings.interp_mode = interp_mode;
    settings.interval_sec = interval_sec;

    ::testing::internal::CaptureStderr();
    // The unit factor comes from the first value alone, as unitfactor decides.
    const resampled_series series = resample(one_based.data(), static_cast<int>(values.size()), unitfactor(one_based[1]), settings);
    stage_run run;
    run.err = ::testing::internal::GetCapturedStderr();
    run.series_mean = series.series_mean;
    for (int k = 1; k <= series.ngrid; k++)
        run.samples.push_back(series.grid[k] + series.series_mean);
    run.rescaled.assign(one_based.begin() + 1, one_based.end());
    // The caller owns the grid, which is indexed 1..ngrid, so it is released with those bounds.
    release_vector(series.grid, 1, series.ngrid);
    return run;
}

TEST(StepResampling, TakesTheIntervalThatHoldsEachGridTime)
{
    // Events at 0.8, 1.8, 2.4: total time 2.4, nine grid points 0 .. 2.0.
    const stage_run run = resamplevalues({0.8, 1.0, 0.6, 0.9}, 0);
    // Each value spans its own length from its event: 0.8 covers 0 to 0.8 and 1.0 covers 0.8 to
    // 1.8. So t = 0..0.75 give 0.8, t = 1.0..1.75 give 1.0 and t = 2.0 gives 0.6.
    const std::vector<double> expected{0.8, 0.8, 0.8, 0.8, 1.0, 1.0, 1.0, 1.0, 0.6};
    ASSERT_EQ(run.samples.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); k++)
        EXPECT_NEAR(run.samples[k], expected[k], 1e-15) << "sample " << k + 1;
    // The average is that of the nine samples: (4 × 0.8 + 4 × 1.0 + 0.6) / 9 = 0.866667.
    EXPECT_EQ(run.err,
              "number of input data: 4\n"
              "total time: 2.400000\n"
              "resampling interval (frequency): 0.250000 (4.000000)\n"
              "Resamping as a step function\n"
              "average: 0.866667\n");
}

TEST(StepResampling, GridTimeOnAnEventTakesTheIntervalEndingThere)
{
    // Events at 0.5 and 1.0 fall exactly on grid times 0.5 and 1.0.
    const stage_run run = resamplevalues({0.5, 0.5, 2.0, 1.0}, 0);
    // A total time of 3.0 over 0.25 gives twelve points, t = 0..2.75. The points t = 0.5 and t =
    // 1.0 keep the value that ends there.
    const std::vector<double> expected{0.5, 0.5, 0.5, 0.5, 0.5, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
    ASSERT_EQ(run.samples.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); k++)
        EXPECT_NEAR(run.samples[k], expected[k], 1e-15) << "sample " << k + 1;
}

TEST(LinearResampling, FollowsTheLineBetweenNeighbouringValues)
{
    const stage_run run = resamplevalues({0.8, 1.0, 0.6, 0.9}, 1);
    ASSERT_EQ(run.samples.size(), 9u);
    EXPECT_NEAR(run.samples[0], 0.8, 1e-15);
    // t = 0.25 lies between 0.8 at time 0 and 1.0 at time 0.8, so 0.8 + 0.2 × 0.25 / 0.8 = 0.8625.
    // At t = 1.0 the value is 1.0 − 0.4 × 0.2 / 1.0 = 0.92.
    EXPECT_NEAR(run.samples[1], 0.8625, 1e-15);
    EXPECT_NEAR(run.samples[4], 0.92, 1e-15);
    EXPECT_NE(run.err.find("Resamping with linear interpolation.\n"), std::string::npos);
}

TEST(UnitRule, OnlyAFirstValueAbove100MeansMilliseconds)
{
    // 850 is above 100, so every value is divided by 1000 and the total time is 0.85 + 0.9.
    const stage_run ms = resamplevalues({850, 900, 800}, 0);
    EXPECT_EQ(ms.rescaled, (std::vector<double>{0.85, 0.9, 0.8}));
    EXPECT_NE(ms.err.find("total time: 1.750000\n"), std::string::npos);

    // The comparison is strict: a first value of exactly 100 is left as given.
    const stage_run exactly_100 = resamplevalues({100, 1, 1}, 0);
    EXPECT_EQ(exactly_100.rescaled, (std::vector<double>{100, 1, 1}));

    const stage_run just_above = resamplevalues({100.5, 1, 1}, 0);
    EXPECT_EQ(just_above.rescaled, (std::vector<double>{0.1005, 0.001, 0.001}));

    // Only the first value decides, so later large values are not rescaled.
    const stage_run first_in_seconds = resamplevalues({0.8, 800, 800}, 0);
    EXPECT_EQ(first_in_seconds.rescaled, (std::vector<double>{0.8, 800, 800}));
}

TEST(UnitRule, AGivenUnitOverridesTheFirstValue)
{
    // A caller that knows the values are seconds keeps a long first interval.
    std::vector<double> one_based{0.0, 150.0, 0.8, 0.9};
    ::testing::internal::CaptureStderr();
    // The caller's factor 1.0 wins even though 150 is above 100, so the total time is 150 + 0.8.
    const resampled_series series = resample(one_based.data(), 3, 1.0, run_settings{});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("total time: 150.800000\n"), std::string::npos);
    EXPECT_EQ(series.unit_factor, 1.0);
    EXPECT_EQ(one_based[1], 150.0);
    release_vector(series.grid, 1, series.ngrid);
}

TEST(Resampling, MeanIsRemovedFromTheSamples)
{
    std::vector<double> one_based{0.0, 0.8, 1.0, 0.6, 0.9, 0.7, 0.75};
    run_settings settings;
    ::testing::internal::CaptureStderr();
    const resampled_series series = resample(one_based.data(), 6, 1.0, settings);
    ::testing::internal::GetCapturedStderr();
    double sum = 0.0;
    for (int k = 1; k <= series.ngrid; k++)
        sum += series.grid[k];
    // The grid sums to zero, up to rounding, once the mean is taken out.
    EXPECT_NEAR(sum, 0.0, 1e-13);
    release_vector(series.grid, 1, series.ngrid);
}

TEST(Resampling, SingleValueGivesNoSamplesAndAnUndefinedMean)
{
    // One value gives a total time of 0 and no grid points, and the mean comes back as NaN.
    const stage_run run = resamplevalues({0.8}, 2);
    EXPECT_TRUE(run.samples.empty());
    EXPECT_TRUE(std::isnan(run.series_mean));
    EXPECT_NE(run.err.find("total time: 0.000000\n"), std::string::npos);
    EXPECT_NE(run.err.find("Resamping with cubic spline interpolation.\n"), std::string::npos);
}

TEST(Resampling, GridTooLargeForAnIntStopsTheRun)
{
    // Times summing to 2e300, divided by 0.25, cannot fit an int, so the run exits with status 1
    // and this message.
    double huge[] = {0.0, 1e300, 1e300, 1.0};
    EXPECT_EXIT(resample(huge, 3, unitfactor(huge[1]), run_settings{}), ExitedWithCode(1),
                "^Velmora run-time error\\.\\.\\.\nThe number of resampling points is out of range!\n");
    double ordinary[] = {0.0, 0.8, 1.0, 1.0};
    run_settings no_interval;
    // A NaN interval makes the point count NaN, and that count is refused the same way.
    no_interval.interval_sec = NAN;
    EXPECT_EXIT(resample(ordinary, 3, 1.0, no_interval), ExitedWithCode(1),
                "\nThe number of resampling points is out of range!\n");
}

}  // namespace
}  // namespace velmora
