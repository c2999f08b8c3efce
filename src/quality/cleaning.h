#pragma once

// velmora-clean's rules: which intervals of a recording to drop before it is
// analysed. Shared by velmora-clean, velmora-scan --clean and the Python
// module, so that all of them clean alike.
//
// The rules, applied in this order, each to what the rules before it kept:
// 1. offset: the first value, when it is more than offset_factor times the
//    median of the others (the time from the start of the recording to the
//    first beat);
// 2. range: values outside [min_seconds, max_seconds];
// 3. neighbourhood: values that differ from the median of their neighbours
//    (the `neighbours` kept values before and after them; near either end of
//    the series the window slides inwards and keeps its size) by more than
//    `threshold` times that median. Judging an interval by its distance from
//    a local median, which a neighbouring artefact cannot drag along, is the
//    approach of Lipponen and Tarvainen ("A robust algorithm for heart rate
//    variability time series artefact correction using novel beat
//    classification", J. Med. Eng. Technol. 43(3), 2019); they scale the
//    threshold by the local spread and add further tests, where this rule
//    keeps a fixed relative threshold, chosen on the shared recordings, and
//    removes instead of correcting (see the README).
// Every decision of a rule is taken against the values as that rule found
// them, so no removal changes the judgement of another value of the same
// rule. Removal splices the time axis: later intervals move earlier.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "quality/limits.h"

namespace velmora {

enum class cleaning_rule { offset, range, neighbourhood };
inline constexpr std::size_t cleaning_rule_count = 3;

// "offset", "range" or "neighbourhood".
const char* rulename(cleaning_rule rule);

enum class unit_choice {
    automatic,    // milliseconds when the median value is above 100, else seconds
    seconds,
    milliseconds,
};

struct cleaning_rules {
    unit_choice unit = unit_choice::automatic;
    bool remove_offset = true;
    double offset_factor = default_offset_factor;
    bool apply_range = true;
    double min_seconds = 0.3;
    double max_seconds = gap_limit_seconds;
    bool apply_neighbourhood = true;
    int neighbours = 5;      // on each side
    double threshold = 0.3;  // largest accepted distance from the local median, as a fraction of it
};

// The neighbours on each side that the neighbourhood rule takes: a median
// of fewer than four neighbours follows a single artefact.
inline constexpr int fewest_neighbours = 2;
inline constexpr int most_neighbours = 100;

// What makes the rules unusable, in plain English; empty when they are fine.
std::string rulesproblem(const cleaning_rules& rules);

struct removed_interval {
    std::size_t row;  // counted from 1, as read
    double value;     // as read
    cleaning_rule rule;
};

struct rule_tally {
    std::size_t count = 0;
    double seconds = 0.0;
};

struct cleaned_series {
    std::vector<double> intervals;          // the kept intervals, in seconds, in their order
    std::vector<removed_interval> removed;  // in row order
    double unit_factor = 1.0;               // what the values were divided by: 1000 or 1
    std::array<rule_tally, cleaning_rule_count> removed_by{};  // indexed by cleaning_rule
    std::size_t value_count = 0;            // values read
    double total_seconds = 0.0;             // their sum, in seconds
};

// Applies the rules to values[k], the value of row k + 1 as read. Throws
// std::invalid_argument with rulesproblem's text for unusable rules, and with
// velmora's "Bad interval %g at row %d!" for a negative or non-finite value.
cleaned_series cleanintervals(std::span<const double> values, const cleaning_rules& rules);

}  // namespace velmora
