// The random stream behind the surrogates is fixed: the same seed, values,
// window and number give the same draws with any library and compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "surrogate/randomstream.h"

namespace velmora {
namespace {

TEST(RandomStream, DrawsArePinned)
{
    // Pinned once: a change here changes every published surrogate.
    const std::vector<double> values = {0.8, 0.81, 0.79, 0.9};
    std::mt19937_64 generator = surrogategenerator(1, values, 0, 0);
    std::vector<std::uint64_t> draws;
    for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 10ULL, 1000ULL, 1ULL << 40, (1ULL << 63) + 5})
        draws.push_back(randomindex(generator, bound));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{0, 0, 0, 1, 415, 992588946911, 2415273610103505298ULL}));
}

TEST(RandomStream, EveryInputChangesTheGenerator)
{
    const std::vector<double> values = {0.8, 0.81, 0.79, 0.9};
    const std::vector<double> other = {0.8, 0.81, 0.9, 0.79};
    const std::uint64_t first = surrogategenerator(1, values, 0, 0)();
    EXPECT_EQ(first, surrogategenerator(1, values, 0, 0)());
    EXPECT_NE(first, surrogategenerator(2, values, 0, 0)());
    EXPECT_NE(first, surrogategenerator(1, other, 0, 0)());
    EXPECT_NE(first, surrogategenerator(1, values, 1, 0)());
    EXPECT_NE(first, surrogategenerator(1, values, 0, 1)());
}

TEST(RandomStream, IndicesAreUniformAndInRange)
{
    // A bound just above 2^63 rejects almost half of the raw values: the
    // mapping must not fold them onto the low indices.
    std::mt19937_64 generator(7);
    const std::uint64_t big = (1ULL << 63) + (1ULL << 62);
    int low = 0;
    for (int i = 0; i < 4000; i++) {
        const std::uint64_t index = randomindex(generator, big);
        ASSERT_LT(index, big);
        low += index < big / 2;
    }
    EXPECT_NEAR(low, 2000, 200);  // folding would give about 2667

    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; i++)
        counts[randomindex(generator, 6)]++;
    for (const int count : counts)
        EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomStream, ShuffleIsAPermutationThatMoves)
{
    std::vector<double> values(1000);
    std::iota(values.begin(), values.end(), 0.0);
    std::vector<double> shuffled = values;
    std::mt19937_64 generator = surrogategenerator(3, values, 0, 0);
    shuffleinplace(shuffled, generator);
    EXPECT_NE(shuffled, values);
    int fixed = 0;
    for (std::size_t i = 0; i < values.size(); i++)
        fixed += shuffled[i] == values[i];
    EXPECT_LT(fixed, 10);  // about one expected
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);

    std::vector<double> empty;
    shuffleinplace(empty, generator);  // nothing to do, nothing drawn
    std::vector<double> one = {4.0};
    shuffleinplace(one, generator);
    EXPECT_EQ(one, std::vector<double>{4.0});
}

}  // namespace
}  // namespace velmora
