#pragma once

#include <string>
#include <vector>

#include "plot/grouprule.h"
#include "plot/scantable.h"

namespace velmora::plot {

// Lambda against time from a windowed velmora-scan table: each window's
// lambda placed at the middle of the window, on the clock when every row
// knows its clock time, else in hours from the recording's start.

enum class time_axis { clock, hours };

struct time_point {
    double x;  // clock: seconds (gnuplot time, 1970-01-01 for a time of day alone); hours: hours
    double lambda;
};

// One recording at one scale, or a group's mean at one scale.
struct time_line {
    std::string file;   // the recording (or the group's label)
    double scale_s = 0;
    std::string scale_text;
    std::vector<time_point> points;  // by increasing x
    std::vector<double> sd;          // groups: the sample standard deviation at each point
    std::vector<int> n;              // groups: recordings at each point
    int recordings = 1;              // groups: recordings in the group
};

struct time_series {
    time_axis axis = time_axis::hours;
    bool dated = false;              // clock axis with calendar dates
    std::vector<time_line> lines;    // recordings in the order of their first row, scales in that order
    int error_rows = 0;
    int unmeasured = 0;  // ok rows whose lambda squared was at or below zero, left out
    double first_x = 0, last_x = 0;  // from the earliest window's start to the latest window's end
};

// True when any row of the tables carries a window.
bool has_windows(const std::vector<scan_row>& rows);

// The ok rows as lines, error rows counted. plot_error when a table mixes
// windowed and whole-recording rows, or a clock time cannot be read.
time_series time_series_of(const std::vector<scan_row>& rows);

// Per group of recordings (see group_recordings) and scale, the mean and
// spread at each time shared by the group's windows.
struct time_grouping {
    std::vector<time_line> lines;
    int unmatched = 0;
};
time_grouping group_time_lines(const std::vector<time_line>& lines, const std::string& expression);
time_grouping group_time_lines(const std::vector<time_line>& lines, const group_rule& rule);

}  // namespace velmora::plot
