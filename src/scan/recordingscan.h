#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "analysis/preparedseries.h"
#include "records/recording.h"
#include "scan/options.h"
#include "scan/table.h"

namespace velmora {

// What scanning one recording gives: a row per scale, and the notes for
// standard error (data-quality warnings, what cleaning removed), each
// already prefixed with the file name.
struct recording_outcome {
    std::vector<scan_row> rows;
    std::vector<std::string> notes;
    int failed = 0;  // rows with status error
};

// The recording as the scan read it and made it ready, for a command that
// shows more of it than the table (velmora-report).
struct scanned_input {
    bool read = false;           // false: the reader refused the file (see the rows' message)
    recording_data data;         // as read
    prepared_series prepared;    // as analysed
};

// Reads the recording once, resamples it once and analyses every scale.
// Never ends the process: every failure becomes rows with status error.
// surrogates_done counts the surrogates analysed, for the progress line;
// input, when given, receives the recording as read and made ready.
recording_outcome scanrecording(const std::string& path, const scan_options& options,
                                std::atomic<long>* surrogates_done = nullptr, scanned_input* input = nullptr);

}  // namespace velmora
