#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "estimate/histogram.h"
#include "support/random_values.h"

namespace velmora {
namespace {

struct histogram_case {
    const char* name;
    std::vector<double> values;
    int nbins;
    std::vector<double> centers;
    std::vector<double> densities;
};

class HistDensity : public ::testing::TestWithParam<histogram_case> {};

TEST_P(HistDensity, BinsAreAlignedOnASymmetricRange)
{
    const histogram_case& c = GetParam();
    std::vector<double> data{0.0};
    data.insert(data.end(), c.values.begin(), c.values.end());
    std::vector<double> centers(c.nbins + 1);
    std::vector<double> hist(c.nbins + 1);
    histdensity(static_cast<int>(c.values.size()), data.data(), c.nbins, centers.data(), hist.data());
    for (int j = 1; j <= c.nbins; j++) {
        EXPECT_NEAR(centers[j], c.centers[j - 1], 1e-15) << "centre " << j;
        EXPECT_NEAR(hist[j], c.densities[j - 1], 1e-15) << "density " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HistDensity,
    ::testing::Values(
        histogram_case{"odd_bins", {-1, 0.2, 1}, 3, {-0.5, 0.5, 1.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        // Zero sits on the edge between the middle bins and is counted above it.
        histogram_case{"even_bins", {-1.5, 0, 1.5}, 4, {-1.5, -0.5, 0.5, 1.5}, {1.0 / 3, 0, 1.0 / 3, 1.0 / 3}},
        histogram_case{"one_sign", {-3, -1}, 3, {-1.5, 1.5, 4.5}, {1.0 / 3, 0, 0}},
        // Equal magnitudes take the range from the minimum.
        histogram_case{"equal_magnitudes", {-2, 2}, 3, {-1, 1, 3}, {0.25, 0, 0.25}}),
    [](const ::testing::TestParamInfo<histogram_case>& info) { return std::string(info.param.name); });

// The threaded histogram against the plain one, bit for bit: centres,
// densities and the never-read bin 0, on several thread counts, with the
// range's ends anywhere (first value, signed zeros, a part's first value).
TEST(HistDensityFast, EqualsThePlainHistogramBitForBit)
{
    const int n = 100'003;
    std::vector<double> base = testing::heavytailed(n, 21, 1.0);
    std::vector<std::vector<double>> datasets(4, base);
    datasets[1][1] = -50.0;                    // the minimum is the first value
    datasets[2][1] = 0.0;                      // a zero range end...
    for (int i = 1; i <= n; i++)
        datasets[2][i] = std::fabs(datasets[2][i]);
    datasets[2][n / 2] = -0.0;                 // ...and a later negative zero
    datasets[3][n / 3 + 1] = 1e6;              // the maximum starts a part
    for (const std::vector<double>& data : datasets) {
        for (int nbins : {2, 100, 51}) {
            std::vector<double> centers(nbins + 1, -1.0), hist(nbins + 1, -1.0);
            histdensity(n, data.data(), nbins, centers.data(), hist.data());
            for (int threads : {2, 3, 4}) {
                std::vector<double> fast_centers(nbins + 1, -1.0), fast_hist(nbins + 1, -1.0);
                histdensitywith(threads, n, data.data(), nbins, fast_centers.data(), fast_hist.data());
                ASSERT_EQ(std::memcmp(fast_centers.data(), centers.data(), centers.size() * sizeof(double)), 0);
                ASSERT_EQ(std::memcmp(fast_hist.data(), hist.data(), hist.size() * sizeof(double)), 0)
                    << nbins << " bins, " << threads << " threads";
            }
        }
    }
}

// A value no bin can hold stops the run with the plain histogram's message.
TEST(HistDensityFastDeathTest, ValueOutsideTheBinsStopsTheRun)
{
    std::vector<double> data = testing::heavytailed(100'000, 22, 1.0);
    data[70000] = std::nan("");
    std::vector<double> centers(101), hist(101);
    EXPECT_EXIT(histdensitywith(2, 100'000, data.data(), 100, centers.data(), hist.data()),
                ::testing::ExitedWithCode(1), "histdensity: a value falls outside the bins!");
}

}  // namespace
}  // namespace velmora
