/*
 * Tests the median, the unit factor chosen from a series' median, and the check for a first value
 * far above the rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "quality/robust.h"

namespace velmora {
namespace {

TEST(Median, OddEvenAndEmpty)
{
    EXPECT_EQ(median(std::vector<double>{3.0, 1.0, 2.0}), 2.0);
    // An even count averages the two middle values, 2 and 3, giving 2.5.
    EXPECT_EQ(median(std::vector<double>{4.0, 1.0, 3.0, 2.0}), 2.5);
    EXPECT_EQ(median(std::vector<double>{7.0}), 7.0);
    // An empty series gives 0 rather than failing.
    EXPECT_EQ(median(std::vector<double>{}), 0.0);
}

// The unit follows the median, so one odd first value cannot change it.
TEST(SeriesUnit, DecidedByTheMedian)
{
    EXPECT_EQ(seriesunitfactor(std::vector<double>{250.0, 0.8, 0.9}), 1.0);
    EXPECT_EQ(seriesunitfactor(std::vector<double>{0.5, 800.0, 900.0}), 1000.0);
    EXPECT_EQ(seriesunitfactor(std::vector<double>{100.0, 100.0, 100.0}), 1.0);
    // The limit is strict: a median of exactly 100 stays in seconds, while 100.5 is read as
    // milliseconds.
    EXPECT_EQ(seriesunitfactor(std::vector<double>{100.5, 100.5, 100.5}), 1000.0);
}

TEST(LeadingOffset, MoreThanTheFactorTimesTheMedianOfTheOthers)
{
    // The others' median is 1, so 3.0 equals 3 times it and is not more.
    EXPECT_FALSE(hasleadingoffset(std::vector<double>{3.0, 1.0, 1.0, 9.0}, 3.0));
    EXPECT_TRUE(hasleadingoffset(std::vector<double>{3.0000001, 1.0, 1.0, 9.0}, 3.0));
    // With no other values there is nothing to compare, so no offset.
    EXPECT_FALSE(hasleadingoffset(std::vector<double>{300.0}, 3.0));
}

}  // namespace
}  // namespace velmora
