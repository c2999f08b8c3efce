// The data checks on small series at their limits; the shared recordings are
// checked through velmora itself (tests/driver/warnings_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quality/warnings.h"

namespace velmora {
namespace {

// One table row: a series, the unit factor it is read with, and the warnings expected for it.
struct warning_case {
    const char* name;
    std::vector<double> values;
    double unit_factor;
    std::vector<std::string> expected;  // a distinctive part of each warning, in order
};

// Appends count copies of level after the head, so steady({0.8, 2.0}, 0.8, 20) gives 22 values
// with the odd ones at rows 1 and 2.
std::vector<double> steady(std::vector<double> head, double level, int count)
{
    head.insert(head.end(), static_cast<std::size_t>(count), level);
    return head;
}

// Limits are strict: 2.0 s and 0.2 s give no warning, while 2.001 s and 0.199 s do. The 10.6% is
// 2.001 over the total 0.8 + 2.001 + 20 × 0.8 = 18.801 s. A factor of 1000 reads 2500 and 4000 as
// 2.5 s and 4 s. The first 2.2 stays below 3 × 0.8 = 2.4, so it counts only as a gap, not an
// offset.
const warning_case warning_cases[] = {
    {"Steady", steady({}, 0.8, 20), 1.0, {}},
    {"SteadyMilliseconds", steady({}, 800.0, 20), 1000.0, {}},
    {"GapAtTheLimit", steady({0.8, 2.0}, 0.8, 20), 1.0, {}},
    {"GapAboveTheLimit",
     steady({0.8, 2.001}, 0.8, 20),
     1.0,
     {"1 interval longer than 2 s (the longest, 2.001 s, at row 2) take 10.6% of the recording's time"}},
    {"GapsInMilliseconds",
     steady({800.0, 2500.0, 800.0, 4000.0}, 800.0, 20),
     1000.0,
     {"2 intervals longer than 2 s (the longest, 4 s, at row 4)"}},
    {"ShortAtTheLimit", steady({0.8, 0.2}, 0.8, 20), 1.0, {}},
    {"ShortBelowTheLimit",
     steady({0.8, 0.199, 0.1995}, 0.8, 20),
     1.0,
     {"2 intervals shorter than 0.2 s (the shortest, 0.199 s, at row 2)"}},
    {"FirstValueMadeMilliseconds",
     steady({250.0, 0.8, 3.0}, 0.8, 20),
     1000.0,
     {"the first value, 250, is above 100, so the unit rule reads every value as milliseconds; but the median "
      "value, 0.8, is a heartbeat interval in seconds: the first value is probably the time from the start",
      "1 interval longer than 2 s (the longest, 3 s, at row 3; values read as seconds)"}},
    {"FirstValueMadeSeconds",
     steady({0.5}, 800.0, 20),
     1.0,
     {"the first value, 0.5, is not above 100, so the unit rule reads every value as seconds; but the median "
      "value, 800, is a heartbeat interval in milliseconds, and the results"}},
    {"LeadingOffset",
     steady({50.0}, 0.8, 20),
     1.0,
     {"the first interval, 50 s, is more than 3 times the median of the others (0.8 s)"}},
    {"LongFirstIntervalBelowTheOffsetFactor",
     steady({2.2}, 0.8, 20),
     1.0,
     {"1 interval longer than 2 s (the longest, 2.2 s, at row 1)"}},
};

// Value-parameterized fixture that runs the same check over each warning_case.
class Warnings : public ::testing::TestWithParam<warning_case> {};

TEST_P(Warnings, NameEachProblemAndTheRemedy)
{
    const warning_case& c = GetParam();
    const std::vector<std::string> warnings = intervalwarnings(c.values, c.unit_factor);
    // The counts must match before the loop, or indexing expected by k could run past its end.
    ASSERT_EQ(warnings.size(), c.expected.size()) << ::testing::PrintToString(warnings);
    for (std::size_t k = 0; k < warnings.size(); k++) {
        // Each warning must contain its expected part, name the velmora-clean remedy and fit on a
        // single line.
        EXPECT_NE(warnings[k].find(c.expected[k]), std::string::npos) << warnings[k];
        EXPECT_NE(warnings[k].find("velmora-clean"), std::string::npos) << warnings[k];
        EXPECT_EQ(warnings[k].find('\n'), std::string::npos) << warnings[k];
    }
}

// Each case's name becomes its test name, so gtest requires these names to be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Limits, Warnings, ::testing::ValuesIn(warning_cases),
                         [](const ::testing::TestParamInfo<warning_case>& info) { return info.param.name; });

TEST(Warnings, NoneForNoValues)
{
    // An empty series yields no warnings at all.
    EXPECT_TRUE(intervalwarnings({}, 1.0).empty());
}

// Each warning's word for the tables' flags, and the unit trap of a unit
// given rather than decided by the first value.
TEST(Warnings, FlagWordsInTheirOrder)
{
    // 50 is an offset against a median of 0.8, 3.0 is a gap and 0.1 is short, so all three flags
    // appear, in that order.
    const std::vector<double> everything = steady({50.0, 3.0, 0.1}, 0.8, 20);
    std::vector<std::string> words;
    for (const data_warning& warning : datawarnings(everything, 1.0, unit_source::given))
        words.emplace_back(warning.flag);
    EXPECT_EQ(words, (std::vector<std::string>{"offset", "gaps", "short"}));

    // Values given as seconds with a median of 800 raise only the unit flag.
    const std::vector<data_warning> given = datawarnings(steady({}, 800.0, 20), 1.0, unit_source::given);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_STREQ(given[0].flag, "unit");
    EXPECT_NE(given[0].text.find("the values are read as seconds, as given, but their median, 800, is a heartbeat "
                                 "interval in milliseconds"),
              std::string::npos)
        << given[0].text;
    const std::vector<data_warning> decided = datawarnings(steady({0.5}, 800.0, 20), 1.0, unit_source::first_value);
    ASSERT_EQ(decided.size(), 1u);
    // With the unit decided by the first value, the text matches the first string intervalwarnings
    // gives.
    EXPECT_EQ(decided[0].text, intervalwarnings(steady({0.5}, 800.0, 20), 1.0)[0]);
}

}  // namespace
}  // namespace velmora
