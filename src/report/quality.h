#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/recordingreport.h"

namespace velmora {

// Intervals taken out for one reason: a beat label the reader does not
// take, or a cleaning rule.
struct taken_out {
    std::string reason;
    std::size_t count = 0;
    double seconds = 0.0;
};

// What a recording's quality section shows, from the recording as read and
// made ready (the rows' numbers stay the table's).
struct quality_summary {
    std::size_t intervals_read = 0;        // the reader's intervals, before cleaning
    std::vector<taken_out> dropped;        // by the reader, per label or reason, in the order first met
    std::vector<taken_out> removed;        // by each cleaning rule, in the rules' order (empty without cleaning)
    std::size_t intervals_analysed = 0;
    double span_s = 0.0;                   // the recording's length: its last beat as read
    double taken_out_s = 0.0;              // the time of everything dropped or removed
    double longest_gap_s = 0.0;            // the longest stretch between two analysed beats
    double longest_gap_at_s = 0.0;         // where it starts, from the recording's start
    std::vector<double> hour_start_s;      // each hour of the clock the recording spans (of the recording
                                           // when its clock is unknown), from the recording's start
    std::vector<double> hour_s;            // its length within the recording (the first and last may be short)
    std::vector<double> usable_s;          // its time less what was taken out
    std::vector<std::string> flags;        // every flag word of the rows, in the flags' order
};

quality_summary summarisequality(const recording_report& report);

}  // namespace velmora
