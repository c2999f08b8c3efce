#pragma once

#include <string>
#include <vector>

#include "compare/comparison.h"
#include "report/options.h"

namespace velmora {

// velmora-compare's comparison of the cohort's groups, each against the
// first, at every scale, from the report's table.
struct cohort_comparison {
    std::vector<comparison_row> rows;
    std::string table;                 // velmora-compare's TSV of the rows
    std::string problem;               // why there is none (a recording in two groups)
    std::vector<std::string> notices;  // what was left out
};

// Compares the groups as velmora-compare does with the same --group options
// on the scan table; nothing with fewer than two groups.
cohort_comparison comparecohort(const std::string& scan_table, const report_options& options);

// The comparison's section of the cohort page: each group's AUC against
// scale with its interval, and the Mann-Whitney rows.
std::string comparisonsection(const cohort_comparison& comparison, const report_options& options);

}  // namespace velmora
