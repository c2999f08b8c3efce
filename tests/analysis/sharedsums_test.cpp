// Window sums shared between the scales of a recording give every scale the
// same analysis, bit for bit, as summing it on its own, whether all scales
// fit the memory budget or only the longest ones do.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "analysis/recording.h"
#include "detrend/increments.h"
#include "numeric/run_settings.h"

namespace velmora {
namespace {

std::vector<double> syntheticintervals(int n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> interval(0.85, 0.12);
    std::vector<double> values(static_cast<std::size_t>(n));
    for (double& v : values)
        v = std::max(0.3, interval(random));
    return values;
}

bool samebits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectsameanalyses(const std::vector<double>& intervals, const run_settings& settings,
                        const std::vector<double>& scales, int expected_shared)
{
    const resampled_recording alone(intervals, 1.0, settings);
    resampled_recording shared(intervals, 1.0, settings);
    ASSERT_TRUE(alone.ok() && shared.ok());
    shared.sharewindowsums(scales, settings);

    int shared_scales = 0;
    for (double scale : scales) {
        const scale_analysis a = analysescale(alone, scale, settings, false);
        const scale_analysis b = analysescale(shared, scale, settings, false);
        ASSERT_TRUE(a.ok && b.ok) << a.message << b.message;
        EXPECT_EQ(a.nincr, b.nincr);
        EXPECT_TRUE(samebits(a.sd, b.sd) && samebits(a.lambda, b.lambda)) << "scale " << scale;
        shared_scales += (shared.windowsums(b.scale_pts) != nullptr) ? 1 : 0;
    }
    EXPECT_EQ(shared_scales, expected_shared);
}

TEST(SharedWindowSums, GiveEachScaleItsOwnAnalysis)
{
    const std::vector<double> day = syntheticintervals(100'000, 7);  // about 24 hours

    run_settings settings;
    // The default scales (10 s repeated: one set of sums serves both) all fit.
    expectsameanalyses(day, settings, {10, 10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000}, 12);

    // A fine grid: five scales of 1.7 million windows exceed the budget, so
    // only the four longest share their sums.
    setinterval(&settings, 0.05);
    expectsameanalyses(day, settings, {10, 31.6, 100, 316, 1000}, 4);
}

}  // namespace
}  // namespace velmora
