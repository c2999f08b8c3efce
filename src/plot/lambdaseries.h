#pragma once

#include <regex>
#include <string>
#include <vector>

#include "plot/grouprule.h"
#include "plot/scantable.h"

namespace velmora::plot {

struct lambda_point {
    double scale_s;
    double lambda;
    bool has_surrogates = false;  // the surrogates' mean and standard deviation are known
    double surr_mean = 0;
    double surr_sd = 0;
    bool measured = true;  // false: lambda squared was at or below zero, and lambda's 0 is no measurement
};

// The ok rows of one recording, by increasing scale.
struct recording_series {
    std::string file;  // as in the table
    std::vector<lambda_point> points;
};

struct table_series {
    std::vector<recording_series> recordings;  // in the order of their first row
    int error_rows = 0;                        // rows with status error, left out
    int unmeasured = 0;                        // ok rows whose lambda squared was at or below zero
};

// Gathers the ok rows per recording. A recording with two rows at one scale
// (a shard given twice, say) is a plot_error rather than a guess.
table_series series_of(const std::vector<scan_row>& rows);

// Mean and spread of a group's lambdas at one scale.
struct group_point {
    double scale_s;
    double mean;
    double sd;  // sample standard deviation; 0 when only one recording has this scale
    int n;      // recordings with a value at this scale
    // The recordings' surrogates, when all n have them: the mean of their
    // means, and the root mean square of their standard deviations (the
    // spread of one recording's surrogates).
    bool has_surrogates = false;
    double surr_mean = 0;
    double surr_sd = 0;
};

struct group_series {
    std::string label;
    int recordings = 0;
    std::vector<group_point> points;  // by increasing scale
    std::vector<recording_series> members;  // its recordings, for thin individual lines
};

struct grouping {
    std::vector<group_series> groups;  // in the order of their first recording
    int unmatched = 0;                 // recordings whose file the expression does not match
};

// Groups recordings by a regular expression searched in the file name: its
// first capture when that took part in the match, else the whole match,
// names the group. plot_error for an invalid expression.
// The group a file belongs to; empty when the expression does not match it.
std::string group_label(const std::regex& pattern, const std::string& file);

// The expression of --group; plot_error when it is not valid.
std::regex group_pattern(const std::string& expression);

grouping group_recordings(const std::vector<recording_series>& recordings, const std::string& expression);

// The same with any rule of --group (plot/grouprule.h).
grouping group_recordings(const std::vector<recording_series>& recordings, const group_rule& rule);

}  // namespace velmora::plot
