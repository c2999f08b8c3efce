// The threaded moment sum against the plain loop, bit for bit, for lengths
// around the chunk and slot boundaries and several thread counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimate/momentsum.h"
#include "support/random_values.h"

namespace velmora {
namespace {

using testing::heavytailed;

TEST(MomentSumFast, EqualsThePlainLoopBitForBit)
{
    const std::vector<double> x = heavytailed(300000, 17, 1.0);
    for (int n : {0, 1, 16383, 16384, 16385, 65535, 65536, 65537, 200000, 300000}) {
        for (double q : {0.25, 0.5, 2.0}) {
            const double plain = momentsum(x.data(), n, q);
            for (int threads : {1, 2, 3, 8})
                ASSERT_EQ(momentsumwith(threads, x.data(), n, q), plain) << n << " values, q " << q << ", " << threads;
            EXPECT_EQ(momentsumfast(x.data(), n, q), plain);
        }
    }
}

// The values above tell orders of addition apart: adding the powers in
// pairs first gives another sum, so the test would see a fast form that
// reorders.
TEST(MomentSumFast, TestDataRevealsAnotherOrderOfAddition)
{
    const std::vector<double> x = heavytailed(100000, 17, 1.0);
    double pairs = 0.0;
    for (int k = 1; k + 1 <= 100000; k += 2)
        pairs = (std::pow(std::fabs(x[k]), 0.25) + std::pow(std::fabs(x[k + 1]), 0.25)) + pairs;
    EXPECT_NE(pairs, momentsum(x.data(), 100000, 0.25));
}

}  // namespace
}  // namespace velmora
