#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/histogram.h"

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

}  // namespace
}  // namespace velmora
