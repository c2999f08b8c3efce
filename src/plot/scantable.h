#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/scantable.h"

namespace velmora::plot {

// One (file, scale) row of a velmora-scan table: the fields this command uses.
struct scan_row {
    std::string file;        // the input path as given to the scan
    std::string scale_text;  // the scale_s field as written; empty when unknown
    double scale_s = 0;      // valid when scale_text is not empty
    bool ok = false;         // status "ok"; on "error" rows lambda is unknown
    double lambda = 0;       // valid when ok
    bool unmeasured = false; // an ok row whose lambda squared was at or below zero: its 0 is no measured value
    std::string message;     // the reason on error rows
    bool has_surrogates = false;  // an ok row of a table with surrogate columns, with their mean
    double surr_mean = 0;         // the surrogates' mean lambda
    double surr_sd = 0;           // their standard deviation (0 when the table leaves it empty)
    std::string where;       // "table.tsv, line 7", for messages
    bool has_window = false;  // a windowed table's row with the window's bounds
    double window_start_s = 0;
    double window_end_s = 0;
    std::string clock_start;  // as written; empty when unknown
};

// The first line of text is a velmora-scan header: file first, and among
// the columns scale_s, lambda, status and message (a windowed table has
// window columns after file, other columns may come between), message last
// or followed only by settings.
bool starts_with_scan_header(std::string_view text);

// Appends the rows of a table (header first; a repeated header line, as
// concatenated shard tables may hold, is passed over). The columns are found
// by their names in the header. A table without rows or with a malformed row
// is a plot_error.
void parse_scan_table(const std::string& path, std::string_view text, std::vector<scan_row>& rows);

}  // namespace velmora::plot
