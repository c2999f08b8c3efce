#pragma once

#include <string>
#include <vector>

#include "report/options.h"

namespace velmora {

struct report_outcome {
    long failed_rows = 0;   // rows with status error
    int failed_files = 0;   // pages or tables that could not be written
};

// Makes the directory of the pages when it is missing; false after saying
// why on standard error when it cannot be.
bool makereportdirectory(const std::string& directory);

// Analyses the recordings (options.scan.workers side by side), writes each
// page as soon as its recording is done, then report.tsv and index.html.
// Notes and problems go to standard error.
report_outcome writereport(const std::vector<std::string>& files, const report_options& options);

}  // namespace velmora
