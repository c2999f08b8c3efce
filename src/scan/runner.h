#pragma once

#include <string>
#include <vector>

#include "scan/options.h"

namespace velmora {

struct scan_totals {
    long rows = 0;
    long failed = 0;           // rows with status error
    bool output_failed = false;  // the table could not be written
    int output_error = 0;        // errno of the first failed write
};

// Scans the files with options.workers recordings side by side and writes
// the table to standard output: the header, then each file's rows in the
// order of the list as soon as they and all before them are done. Notes go
// to standard error beside the progress line.
scan_totals runscan(const std::vector<std::string>& files, const scan_options& options);

}  // namespace velmora
