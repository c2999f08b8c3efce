#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// One Mann-Whitney row of a velmora-compare table: a group against the
// reference at one scale. Values that could not be computed are NaN.
struct comparison_point {
    std::string group;
    std::string reference;
    double scale_s = 0;
    double auc = 0, auc_low = 0, auc_high = 0;
    double delta = 0, delta_low = 0, delta_high = 0;
    double p_adjusted = 0;
};

// The first line of text is a velmora-compare header (test, group,
// reference and scale_s first).
bool starts_with_compare_header(std::string_view text);

// Appends the Mann-Whitney rows of a velmora-compare table; the other
// tests' rows are counted in skipped. Columns are found by name. A
// malformed row is a plot_error.
void parse_compare_table(const std::string& path, std::string_view text, std::vector<comparison_point>& points,
                         int& skipped);

}  // namespace velmora::plot
