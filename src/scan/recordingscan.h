#pragma once

#include <atomic>
#include <string>
#include <vector>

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

// Reads the recording once, resamples it once and analyses every scale.
// Never ends the process: every failure becomes rows with status error.
// surrogates_done counts the surrogates analysed, for the progress line.
recording_outcome scanrecording(const std::string& path, const scan_options& options,
                                std::atomic<long>* surrogates_done = nullptr);

}  // namespace velmora
