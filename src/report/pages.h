#pragma once

#include <string>
#include <vector>

#include "report/options.h"
#include "report/quality.h"
#include "report/recordingreport.h"

namespace velmora {

// What every page of one run says about how it was made.
struct report_run {
    std::string version;
    std::string command_line;
    std::string date;      // of the run, UTC
    std::string settings;  // the table's settings column
    const report_options* options = nullptr;
};

// One recording's page.
std::string recordingpage(const recording_report& report, const quality_summary& quality, const report_run& run);

// What the cohort page lists of one recording.
struct cohort_entry {
    std::string path;
    std::string page;      // file name of its page in the directory
    std::string group;
    double span_s = 0.0;
    double taken_out_s = 0.0;
    std::vector<std::string> flags;
    std::vector<scan_row> rows;
    std::vector<cleaning_sensitivity> sensitivity;
    std::vector<scan_row> hourly;  // lambda through the day, when the recording is long enough
    int failed = 0;
};

// The cohort page: a row per recording, and every recording's lambda
// against scale by group.
std::string indexpage(const std::vector<cohort_entry>& entries, const report_run& run,
                      const std::string& comparison_html = "");

// A row of the table as its fields: the text velmora-scan's table holds.
std::vector<std::string> tablefields(const scan_row& row, const std::string& settings);

}  // namespace velmora
