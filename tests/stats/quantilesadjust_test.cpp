/*
 * Checks the quantile, rank and p-value adjustment helpers against the values R gives for the same
 * inputs, including a single value, no values, tied values and a missing p-value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "stats/padjust.h"
#include "stats/quantiles.h"
#include "stats/ranks.h"

namespace velmora {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Quantiles, InterpolateAsRsDefault)
{
    // R: quantile(c(3, 1, 4, 1, 5, 9, 2, 6), c(0.25, 0.5, 0.75)) = 1.75 3.5 5.25
    const std::vector<double> x = sorted(std::vector<double>{3, 1, 4, 1, 5, 9, 2, 6});
    // The sorted values are 1 1 2 3 4 5 6 9. The 0.25 quantile sits at one-based position 1 + 0.25
    // * 7 = 2.75, three quarters of the way from 1 to 2, so it is 1.75. At 0.75 the position is
    // 6.25, between 5 and 6, so it is 5.25.
    EXPECT_DOUBLE_EQ(quantileofsorted(x, 0.25), 1.75);
    EXPECT_DOUBLE_EQ(quantileofsorted(x, 0.5), 3.5);
    EXPECT_DOUBLE_EQ(quantileofsorted(x, 0.75), 5.25);
    EXPECT_DOUBLE_EQ(medianofsorted(x), 3.5);
    const std::vector<double> one = {0.4};
    EXPECT_EQ(quantileofsorted(one, 0.25), 0.4);
    EXPECT_EQ(medianofsorted(std::vector<double>{1, 2, 7}), 2);
    // An empty series has no median, and the result is NaN rather than an exception.
    EXPECT_TRUE(std::isnan(medianofsorted(std::vector<double>{})));
}

TEST(Ranks, TiedValuesShareTheirMeanRank)
{
    const std::vector<double> x = {0.5, 0.2, 0.5, 0.9, 0.5};
    // Sorted, the three 0.5 values take ranks 2, 3 and 4, and each gets their mean, 3.
    EXPECT_EQ(midranks(x), (std::vector<double>{3, 1, 3, 5, 3}));
    EXPECT_EQ(tieterm(x), 24.0);  // one group of three: 27 - 3
}

TEST(AdjustPValues, HolmAndBHAsRLeavingOutNaN)
{
    // R: p.adjust(c(0.01, 0.04, NA, 0.03, 0.2, 0.04), "holm") and "BH".
    const std::vector<double> p = {0.01, 0.04, nan, 0.03, 0.2, 0.04};
    const std::vector<double> holm = adjustpvalues(p, adjustment::holm);
    const std::vector<double> bh = adjustpvalues(p, adjustment::bh);
    // NaN is left out of the count, so Holm works with five values. The sorted p-values 0.01,
    // 0.03, 0.04, 0.04, 0.2 times 5, 4, 3, 2, 1 give 0.05, 0.12, 0.12, 0.08, 0.2. A running
    // maximum lifts the 0.08 to 0.12.
    const std::vector<double> want_holm = {0.05, 0.12, nan, 0.12, 0.2, 0.12};
    // BH gives p * 5 / rank: 0.05, 0.075, 0.0667, 0.05, 0.2. A running minimum taken from the
    // largest rank down then brings every value but 0.2 to 0.05.
    const std::vector<double> want_bh = {0.05, 0.05, nan, 0.05, 0.2, 0.05};
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (std::isnan(p[i])) {
            EXPECT_TRUE(std::isnan(holm[i]) && std::isnan(bh[i]));
            continue;
        }
        EXPECT_DOUBLE_EQ(holm[i], want_holm[i]) << i;
        EXPECT_DOUBLE_EQ(bh[i], want_bh[i]) << i;
    }
    EXPECT_EQ(adjustpvalues(p, adjustment::none)[4], 0.2);
    // Adjusted values are capped at one: 0.6 * 2 = 1.2 becomes 1.
    EXPECT_EQ(adjustpvalues(std::vector<double>{0.6, 0.7}, adjustment::holm), (std::vector<double>{1, 1}));
}

}  // namespace
}  // namespace velmora
