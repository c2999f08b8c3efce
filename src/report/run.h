#pragma once

#include <string>
#include <vector>

#include "report/options.h"
#include "report/tablerows.h"

namespace velmora {

struct report_outcome {
    long failed_rows = 0;   // rows with status error
    int failed_files = 0;   // pages or tables that could not be written
};

// Makes the directory of the pages when it is missing; false after saying
// why on standard error when it cannot be.
bool makereportdirectory(const std::string& directory);

// The recordings of the cohort (all of them, whatever --shard says), and
// this run's share of them.
void reportfiles(const report_options& options, std::vector<std::string>* all, std::vector<std::string>* share);

// With --table, every recording's rows from the table, checked whole;
// false after saying why on standard error.
bool readgivenrows(const std::vector<std::string>& files, const report_options& options, table_rows* given);

// Analyses the recordings (or, with rows given, only reads them) (options.scan.workers side by side), writes each
// page as soon as its recording is done, then report.tsv and index.html.
// Notes and problems go to standard error.
report_outcome writereport(const std::vector<std::string>& all, const report_options& options,
                           const table_rows& given);

}  // namespace velmora
