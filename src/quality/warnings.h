#pragma once

// velmora's data checks: what in a recording makes its results mislead.
// Shared by every command that analyses a recording, so that all of them
// warn alike.

#include <span>
#include <string>
#include <vector>

namespace velmora {

// One line of text for each problem seen in the intervals, without the
// "Warning: " prefix and without a newline; empty for a clean recording.
// values[k] is the value of row k + 1 as read (finite and non-negative, as
// checkintervals ensures), unit_factor what the caller divides them by
// (unitfactor() for velmora: 1000 for milliseconds, 1 for seconds).
//
// The checks, each naming velmora-clean as the remedy:
// - the unit trap: the first value decided the unit one way, the median of
//   all values the other (then the first value is left out of the checks
//   below, which count the values in the unit their median shows);
// - a leading offset: a first interval longer than gap_limit_seconds and
//   more than default_offset_factor times the median of the others (left out
//   of the gap count);
// - gaps: intervals longer than gap_limit_seconds, with the longest, its row
//   and the share of the recording's time they take;
// - intervals shorter than short_limit_seconds, with the shortest and its row.
std::vector<std::string> intervalwarnings(std::span<const double> values, double unit_factor);

// How the unit the values are divided by was decided: by velmora's rule
// (the first value), or given by the caller (an option, or the intervals
// already in seconds).
enum class unit_source { first_value, given };

// One problem seen in the intervals: a word for tables and a line of text.
struct data_warning {
    const char* flag;  // "unit", "offset", "gaps" or "short"
    std::string text;  // as intervalwarnings words it (for a given unit, the unit trap says so)
};

// The same checks as intervalwarnings, each with its flag word.
std::vector<data_warning> datawarnings(std::span<const double> values, double unit_factor, unit_source source);

}  // namespace velmora
