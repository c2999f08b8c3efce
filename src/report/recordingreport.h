#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "analysis/timetext.h"
#include "report/options.h"
#include "scan/recordingscan.h"

namespace velmora {

// The densities of one scale, as velmora's density file holds them: the
// increments standardised, their histogram and the model with the scale's
// lambda.
struct density_panel {
    double scale_s = 0.0;
    std::vector<double> centers, histogram, model;
};

// Lambda with the neighbourhood rule at one threshold (0: the rule off),
// the other cleaning rules as they are by default.
struct cleaning_sensitivity {
    double threshold = 0.0;
    std::size_t removed = 0;      // by the neighbourhood rule
    std::vector<scan_row> rows;   // at the sensitivity scales
};

// The neighbourhood thresholds tried, 0 standing for the rule off.
inline constexpr double sensitivity_thresholds[] = {0.2, 0.3, 0.5, 0.0};

// One recording analysed for its page: velmora-scan's rows for it, the
// recording as read and made ready, and where it came from.
struct recording_report {
    std::string path;
    std::string group;          // empty when no --group matches
    long long size_bytes = -1;  // -1 when unknown
    std::string sha256;         // empty when the file cannot be read
    recording_outcome outcome;  // the rows, as velmora-scan's table has them, and the notes
    scanned_input input;
    recording_clock clock;      // --start-time, else the record's own; unknown when neither says
    bool clock_given = false;   // the clock is --start-time's
    std::vector<density_panel> densities;  // at the shortest, a middle and the longest scale analysed, ascending
    std::vector<cleaning_sensitivity> sensitivity;  // per threshold, at the shortest and a middle scale
    std::vector<scan_row> hourly;          // recordings of 4 h or more: velmora-scan's rows with the through-the-day
                                           // options (throughthedayoptions); else none
};

// Recordings at least this long get lambda through the day.
inline constexpr double through_the_day_shortest_s = 4 * 3600.0;

// The options of lambda through the day: the report's, in windows of an hour
// at the cohort page's scales, without surrogates.
scan_options throughthedayoptions(const report_options& options);

// Reads, cleans when asked and analyses the recording at every scale, as
// velmora-scan does. Never ends the process: failures are error rows.
// With table_rows, the rows are those (from --table) and the recording is
// only read and made ready, not analysed at its scales again.
// Without for_page, only what the cohort page needs: no densities, lambda
// through the day or cleaning sensitivity.
recording_report analyserecording(const std::string& path, const report_options& options,
                                  const std::vector<scan_row>* table_rows = nullptr, bool for_page = true);

}  // namespace velmora
