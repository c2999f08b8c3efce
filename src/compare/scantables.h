#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "compare/measure.h"

namespace velmora {

// A velmora-scan table as velmora-compare uses it: per recording and scale,
// the mean of the measure over the recording's rows (its windows, or its
// one row) with status ok.
struct recording_scale {
    double sum = 0.0;    // of the measure over the rows, in table order
    int rows = 0;
    int flagged = 0;     // rows with words in the flags column
    double value() const { return sum / rows; }
};

struct measured_table {
    // file -> scale -> the recording's rows at that scale
    std::map<std::string, std::map<double, recording_scale>> recordings;
    std::vector<std::string> files;  // in the order they first appear
    long long error_rows = 0;        // status error: left out
    long long unmeasured_rows = 0;   // ok rows without the surrogate values the measure needs
};

// Adds the rows of one table (its text; name for messages) to a measured
// table. The columns are found by their names: file, scale_s, lambda and
// status are needed, surr_mean (excess, z), surr_sd (z) and flags are used
// when there; any others are passed over. Repeated header lines, as
// concatenated tables hold, are skipped. compare_error for a text that is
// not a velmora-scan table, a malformed row, or a measure whose columns
// the table lacks.
void readmeasuredtable(const std::string& name, std::string_view text, measure_kind measure, measured_table* table);

}  // namespace velmora
