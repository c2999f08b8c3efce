/*
 * Tests cleanintervals, which removes intervals by three rules applied in order: an offset rule on
 * the first value, a range in seconds, and a deviation from the median of neighbouring intervals.
 * It also covers the unit choice, the tallies per rule, the report cleaningreport makes from the
 * result, and rulesproblem's checks on the settings. The cases in rule_cases feed one
 * parameterised test. It checks that exactly the listed 1-based rows are removed, with the values
 * as read, and that kept plus removed equals the input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "quality/cleaning.h"
#include "quality/cleaningreport.h"

namespace velmora {
namespace {

// Starts from the default rules and turns on only the rule asked for, so each case tests one rule
// alone.
cleaning_rules only(cleaning_rule rule)
{
    cleaning_rules rules;
    rules.remove_offset = (rule == cleaning_rule::offset);
    rules.apply_range = (rule == cleaning_rule::range);
    rules.apply_neighbourhood = (rule == cleaning_rule::neighbourhood);
    return rules;
}

// Appends count copies of level and then the tail. Nested calls build long runs with artefacts at
// known rows.
std::vector<double> steady(std::vector<double> head, double level, int count, std::vector<double> tail = {})
{
    head.insert(head.end(), static_cast<std::size_t>(count), level);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct rule_case {
    const char* name;
    std::vector<double> values;
    cleaning_rules rules;
    // Rows are 1-based, so the test reads each removed value at values[row - 1].
    std::vector<std::size_t> removed_rows;  // counted from 1
};

cleaning_rules neighbourhoodat(double threshold)
{
    cleaning_rules rules = only(cleaning_rule::neighbourhood);
    rules.threshold = threshold;
    return rules;
}

cleaning_rules rangeof(double lo, double hi)
{
    cleaning_rules rules = only(cleaning_rule::range);
    rules.min_seconds = lo;
    rules.max_seconds = hi;
    return rules;
}

// Each rule alone at its limits. Levels and thresholds are exact binary
// fractions, so "at the limit" is exact.
const rule_case rule_cases[] = {
    {"OffsetAtTheFactor", steady({3.0}, 1.0, 10), only(cleaning_rule::offset), {}},
    {"OffsetAboveTheFactor", steady({3.0000001}, 1.0, 10), only(cleaning_rule::offset), {1}},
    {"OffsetOnlyTheFirstValue", steady({1.0, 50.0}, 1.0, 10), only(cleaning_rule::offset), {}},
    {"RangeLimitsAreKept", {0.3, 0.2999, 2.0, 2.0001, 1.0}, only(cleaning_rule::range), {2, 4}},
    {"RangeOwnLimits", {0.25, 0.5, 0.75, 1.0}, rangeof(0.5, 0.75), {1, 4}},
    {"NeighbourhoodAtTheThreshold", steady({}, 1.0, 5, steady({1.25, 0.75}, 1.0, 5)), neighbourhoodat(0.25), {}},
    {"NeighbourhoodBeyondTheThreshold",
     steady({}, 1.0, 5, steady({1.2500001, 0.7499999}, 1.0, 5)),
     neighbourhoodat(0.25),
     {6, 7}},
    {"NeighbourhoodDefaultThreshold", steady({}, 1.0, 5, steady({1.29, 1.31, 0.71, 0.69}, 1.0, 5)),
     only(cleaning_rule::neighbourhood), {7, 9}},
    // A gap (two beats merged), an ectopic short-long pair and a beat split
    // in two, in steady rhythm; a strong respiratory swing is kept.
    {"NeighbourhoodArtefacts",
     steady({}, 0.8, 8, steady({1.6}, 0.8, 8, steady({0.5, 1.1}, 0.8, 8, steady({0.3, 0.5}, 0.8, 8)))),
     only(cleaning_rule::neighbourhood),
     {9, 18, 19, 28, 29}},
    {"NeighbourhoodKeepsRespiratorySwing",
     {1.0, 1.2, 1.0, 0.8, 1.0, 1.2, 1.0, 0.8, 1.0, 1.2, 1.0, 0.8, 1.0, 1.2, 1.0, 0.8, 1.0, 1.2, 1.0, 0.8},
     only(cleaning_rule::neighbourhood),
     {}},
    // Near either end the window slides inwards: the first and the last
    // interval are judged against ten neighbours too.
    {"NeighbourhoodAtTheEnds", steady({0.5}, 1.0, 12, {1.5}), only(cleaning_rule::neighbourhood), {1, 14}},
    {"NeighbourhoodTwoNeighbours", {1.0, 1.0, 1.0, 2.0, 1.0, 1.0, 1.0}, [] {
         cleaning_rules rules = only(cleaning_rule::neighbourhood);
         rules.neighbours = 2;
         return rules;
     }(), {4}},
    {"NeighbourhoodSingleValue", {1.0}, only(cleaning_rule::neighbourhood), {}},
    // The rules apply in order, each to what the rules before it kept: the
    // gap of 9 s goes by range and does not shift the neighbourhood medians.
    {"AllRules", steady({250.0}, 0.8, 6, steady({9.0, 0.25, 0.4}, 0.8, 6)), cleaning_rules{}, {1, 8, 9, 10}},
    {"AllRulesOff", steady({250.0}, 0.8, 6, {9.0, 0.1}), [] {
         cleaning_rules rules;
         rules.remove_offset = rules.apply_range = rules.apply_neighbourhood = false;
         return rules;
     }(), {}},
};

// A fixture with no state of its own; each instance takes one rule_case.
class Rules : public ::testing::TestWithParam<rule_case> {};

TEST_P(Rules, RemoveExactlyTheRowsBeyondTheirLimits)
{
    const rule_case& c = GetParam();
    const cleaned_series cleaned = cleanintervals(c.values, c.rules);
    std::vector<std::size_t> rows;
    for (const removed_interval& r : cleaned.removed) {
        rows.push_back(r.row);
        // A removed value is the number as read, before any unit conversion.
        EXPECT_EQ(r.value, c.values[r.row - 1]);
    }
    EXPECT_EQ(rows, c.removed_rows);
    // Each input value ends up either kept or removed, never both or neither.
    EXPECT_EQ(cleaned.intervals.size() + cleaned.removed.size(), c.values.size());
}

// Each case's name becomes its test name, so the names must be distinct identifiers.
INSTANTIATE_TEST_SUITE_P(Limits, Rules, ::testing::ValuesIn(rule_cases),
                         [](const ::testing::TestParamInfo<rule_case>& info) { return info.param.name; });

// Milliseconds are decided from the median, converted, and judged in
// seconds; the kept intervals come out in seconds, the removed rows as read.
TEST(Cleaning, MillisecondsByTheMedianWithTalliesPerRule)
{
    // Values in milliseconds: 400000 at row 1, 800 at row 2, 3000 at row 3, 100 at row 4, twelve
    // of 800 at rows 5 to 16, and 1400 at row 17. The median, 800, is above 100, so the unit is
    // milliseconds.
    const std::vector<double> values = steady({400000.0, 800.0, 3000.0, 100.0}, 800.0, 12, {1400.0});
    const cleaned_series cleaned = cleanintervals(values, cleaning_rules{});
    EXPECT_EQ(cleaned.unit_factor, 1000.0);
    EXPECT_EQ(cleaned.intervals, std::vector<double>(13, 0.8));
    ASSERT_EQ(cleaned.removed.size(), 4u);
    EXPECT_EQ(cleaned.removed[0].rule, cleaning_rule::offset);
    EXPECT_EQ(cleaned.removed[0].value, 400000.0);
    EXPECT_EQ(cleaned.removed[1].row, 3u);
    EXPECT_EQ(cleaned.removed[1].rule, cleaning_rule::range);
    EXPECT_EQ(cleaned.removed[3].row, 17u);
    EXPECT_EQ(cleaned.removed[3].rule, cleaning_rule::neighbourhood);

    // removed_by is indexed by the numeric value of each rule.
    const rule_tally& range = cleaned.removed_by[static_cast<std::size_t>(cleaning_rule::range)];
    EXPECT_EQ(range.count, 2u);
    EXPECT_DOUBLE_EQ(range.seconds, 3.1);
    EXPECT_EQ(cleaned.value_count, values.size());
    // The total is 414.9 s, so the offset's 400 s is 96.4% and the range's 3.1 s is 0.747% of the
    // time.
    EXPECT_DOUBLE_EQ(cleaned.total_seconds, 400.0 + 0.8 * 13 + 3.0 + 0.1 + 1.4);

    EXPECT_EQ(cleaningreport(cleaned, cleaning_rules{}),
              (std::vector<std::string>{
                  "unit: milliseconds (median above 100), divided by 1000",
                  "offset: removed 1 interval, 400.0 s (96.4% of the time)",
                  "range: removed 2 intervals, 3.1 s (0.747% of the time)",
                  "neighbourhood: removed 1 interval, 1.4 s (0.337% of the time)",
                  "kept: 13 of 17 intervals, 10.4 s (2.51% of the time)",
              }));
}

TEST(Cleaning, UnitCanBeGivenAndRulesSwitchedOffInTheReport)
{
    cleaning_rules rules;
    rules.unit = unit_choice::milliseconds;
    rules.apply_neighbourhood = false;
    // In milliseconds 0.8 becomes 0.0008 s and falls to the range, while 900 becomes 0.9 s and is
    // kept.
    const cleaned_series cleaned = cleanintervals(std::vector<double>{0.8, 900.0}, rules);
    EXPECT_EQ(cleaned.intervals, std::vector<double>{0.9});
    const std::vector<std::string> report = cleaningreport(cleaned, rules);
    EXPECT_EQ(report.front(), "unit: milliseconds, divided by 1000");
    // The report lines come as unit, offset, range, neighbourhood, then kept, so index 3 is the
    // neighbourhood line.
    EXPECT_EQ(report[3], "neighbourhood: off");
}

TEST(Cleaning, ReportsAbsurdDurationsInFewDigits)
{
    // A 24-hour recording keeps its tenths; a value of 1e300 s does not
    // print as three hundred digits.
    cleaning_rules rules;
    rules.unit = unit_choice::seconds;
    rules.apply_neighbourhood = false;
    // The range rule removes both 1e300 and 86400. Their sum is about 1e300 s, so they make 100%
    // of the time.
    const cleaned_series cleaned = cleanintervals(std::vector<double>{0.8, 1e300, 86400.0, 0.8}, rules);
    const std::vector<std::string> report = cleaningreport(cleaned, rules);
    EXPECT_EQ(report[2], "range: removed 2 intervals, 1e+300 s (100% of the time)");
    rules.apply_range = false;
    rules.remove_offset = false;
    const std::vector<std::string> kept = cleaningreport(cleanintervals(std::vector<double>{86400.0, 0.8}, rules), rules);
    EXPECT_EQ(kept.back(), "kept: 2 of 2 intervals, 86400.8 s (100% of the time)");
}

TEST(Cleaning, RefusesBadValuesAndUnusableRules)
{
    // The message names the value as read and its 1-based row.
    try {
        cleanintervals(std::vector<double>{0.8, -1.0}, cleaning_rules{});
        ADD_FAILURE() << "a negative interval was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Bad interval -1 at row 2!");
    }
    EXPECT_THROW(cleanintervals(std::vector<double>{0.8, std::nan("")}, cleaning_rules{}), std::invalid_argument);

    // Changes one field of the default rules and reports whether rulesproblem then gives a problem
    // text.
    const auto unusable = [](void (*change)(cleaning_rules&)) {
        cleaning_rules rules;
        change(rules);
        return !rulesproblem(rules).empty();
    };
    EXPECT_TRUE(rulesproblem(cleaning_rules{}).empty());
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.offset_factor = 0.5; }));
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.min_seconds = 2.0; }));
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.min_seconds = -0.1; }));
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.neighbours = 1; }));
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.neighbours = 101; }));
    EXPECT_TRUE(unusable([](cleaning_rules& r) { r.threshold = 0.0; }));
    // A threshold of 0 is not a problem while the neighbourhood rule is off.
    EXPECT_FALSE(unusable([](cleaning_rules& r) {
        r.apply_neighbourhood = false;
        r.threshold = 0.0;
    }));
    // cleanintervals also refuses rules with a problem, by throwing invalid_argument.
    EXPECT_THROW(cleanintervals(std::vector<double>{0.8}, [] {
        cleaning_rules rules;
        rules.threshold = -1.0;
        return rules;
    }()),
                 std::invalid_argument);
}

}  // namespace
}  // namespace velmora
