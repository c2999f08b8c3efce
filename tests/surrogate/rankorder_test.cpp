// The radix sort of the ranks gives the plain sort's order, ties included.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "surrogate/rankorder.h"

namespace velmora {
namespace {

TEST(RankOrder, FastEqualsPlain)
{
    std::mt19937_64 random(11);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<std::vector<double>> cases = {
        {},
        {3.0},
        {0.0, -0.0, 0.0, -0.0},  // -0 and +0 tie and go by position
        {2.0, -1.0, 2.0, 1e300, -1e-300, std::numeric_limits<double>::denorm_min(), -5.0, 2.0},
        {1.0, 1.0, 1.0},  // every digit shared: no pass moves anything
    };
    std::vector<double> wide(50000);
    for (double& v : wide)
        v = normal(random) * 1e6;
    cases.push_back(wide);
    std::vector<double> ties(20000);
    for (double& v : ties)
        v = static_cast<double>(random() % 50) - 25.0;  // many ties
    cases.push_back(ties);

    for (const std::vector<double>& values : cases) {
        std::vector<std::size_t> plain, fast;
        rankorderplain(values, plain);
        rankorderfast(values, fast);
        EXPECT_EQ(fast, plain) << values.size() << " values";
    }
    std::vector<std::size_t> order;
    rankorderfast(cases[2], order);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace velmora
