#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/scantable.h"
#include "analysis/surrogatebaseline.h"

namespace velmora {

// One row of the scan table: a file (or a window of it) at one scale.
struct scan_row {
    std::string file;
    bool windowed = false;     // the table has the window columns
    bool has_window = false;   // the row belongs to a window (empty fields otherwise)
    double window_start_s = 0.0;
    double window_end_s = 0.0;
    std::string clock_start;   // empty when the clock is unknown
    double removed_s = 0.0;    // time inside the window dropped or removed
    double scale_s = 0.0;
    int scale_pts = -1;     // -1: not reached (an empty field)
    int n_intervals = -1;
    int n_increments = -1;
    bool has_values = false;  // sd and lambda are known
    double sd = 0.0;          // 1000 x the standard deviation of the increments
    double lambda = 0.0;
    double lambda2 = 0.0;     // lambda squared as estimated (may be at or below zero)
    bool ok = false;
    std::string flags;        // comma-separated words (see analysis/flags.h); empty when nothing to say
    std::string message;
    // With surrogates: the table has their four columns.
    bool with_surrogates = false;
    surrogate_baseline surrogates;
};

// The rows of one file's scan table (see analysis/scantable.h), in its order.
std::vector<scan_row> scanrows(const std::string& file, const scan_table& table);

// A file name as the table's file field writes it: a tab, line feed,
// carriage return or backslash escaped as \t, \n, \r or \\, everything
// else kept, so that every row names its file.
std::string scantablefile(const std::string& path);

// A row as a line of the table, with its line end; numbers in the shortest
// form that reads back to the same double; the file name as scantablefile
// writes it; settings (scan/settingstext.h) in the last field.
std::string scantablerow(const scan_row& row, const std::string& settings);

// The header line, without its line end: with the window columns after
// file when windowed, and the surrogates' columns after lambda with
// surrogates.
std::string scantableheader(bool windowed, bool surrogates = false);

}  // namespace velmora
