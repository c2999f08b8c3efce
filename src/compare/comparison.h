#pragma once

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "compare/measure.h"
#include "compare/scantables.h"
#include "stats/padjust.h"

namespace velmora {

// A group of recordings: those whose file field the pattern finds
// (ECMAScript, anywhere in the field).
struct group_pattern {
    std::string name;
    std::string pattern;
    std::regex regex;
};

struct compare_settings {
    std::vector<group_pattern> groups;  // the first is the reference
    measure_kind measure = measure_kind::lambda;
    adjustment adjust = adjustment::holm;
    double level = 0.95;
    bool paired = false;  // two tables of the same recordings, compared within recordings
};

// One row of velmora-compare's table. An empty optional is a cell that does
// not apply (written empty); NaN is one that could not be computed, note
// says why.
struct comparison_row {
    std::string test;  // mann-whitney, kruskal-wallis or signed-rank
    std::string group;
    std::string reference;
    double scale_s = 0.0;
    std::string measure;
    std::optional<long long> n, n_ref;
    std::optional<double> median, q1, q3, median_ref, q1_ref, q3_ref;
    long long n_flagged = 0;
    std::optional<double> statistic;
    std::optional<int> df;
    std::optional<double> p;
    std::string p_method;  // exact, normal or chi-squared
    std::optional<double> p_adjusted;
    std::optional<double> auc, auc_low, auc_high;
    std::optional<double> delta, delta_low, delta_high;
    std::optional<double> shift, shift_low, shift_high;
    std::string note;
};

// The column names, in order, as the TSV's header writes them.
const std::vector<std::string>& comparisoncolumns();

struct comparison_result {
    std::vector<comparison_row> rows;
    std::vector<std::string> notices;  // what was left out, for standard error
    bool incomplete = false;           // some row holds NaN for want of data
};

// Two or more groups from one cohort table (every table given, read into
// one): per scale, each group against the first by Mann-Whitney, and with
// three groups or more a Kruskal-Wallis row; rows in the order of the
// tests, then the scales (increasing), then the groups. compare_error when
// a recording falls in two groups.
comparison_result comparegroups(const measured_table& table, const compare_settings& settings);

// The same recordings in two tables (two conditions): per group (or all
// recordings when no group is given) and scale, the signed-rank test of the
// first table's values against the second's.
comparison_result comparepairs(const measured_table& first, const measured_table& second,
                               const compare_settings& settings);

}  // namespace velmora
