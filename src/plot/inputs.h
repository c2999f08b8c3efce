#pragma once

#include <string>
#include <vector>

#include "plot/comparetable.h"
#include "plot/densityfile.h"
#include "plot/scantable.h"

namespace velmora::plot {

// The inputs of one figure: density files, velmora-scan tables or
// velmora-compare tables, one kind at a time.
struct plot_inputs {
    std::vector<density_curve> densities;
    std::vector<scan_row> table_rows;  // of every table input, in order
    std::vector<comparison_point> comparisons;  // the Mann-Whitney rows of velmora-compare tables
    int other_comparisons = 0;                  // their rows of other tests
    bool compare_tables = false;                // a velmora-compare table was given
};

// Reads every input and tells the kinds apart by content.
plot_inputs read_inputs(const std::vector<std::string>& paths);

// Reads a file that must be a velmora-scan table (the --table option).
std::vector<scan_row> read_scan_table_file(const std::string& path);

}  // namespace velmora::plot
