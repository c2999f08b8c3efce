#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "analysis/windows.h"
#include "numeric/run_settings.h"

namespace velmora {

// Each window analysed at every scale exactly as velmora analyses a file
// that holds just the window's intervals, in the recording's unit: resampled
// on its own, then every scale from that grid. results[w][s] is window w at
// scales[s].
struct window_results {
    std::vector<std::vector<scale_analysis>> results;
};

// Analyses the windows side by side on up to `threads` threads, each window
// on one thread with one engine thread; with one thread, in order on the
// calling thread with its own engine threads.
window_results analysewindows(std::span<const double> values, double unit_factor,
                              const std::vector<time_window>& windows, std::span<const double> scales,
                              const run_settings& settings, int threads);

// One recording's rows: each window at every scale, or, without windows,
// the whole recording as one (resampled once, its scales in order, each
// scale's density file written where density_file names one). beat_times
// holds each value's time on the recording's clock and span_s its last beat
// time as read (see planwindows). Throws run_cancelled when the calling
// thread is asked to stop.
struct recording_rows {
    std::vector<time_window> windows;  // empty without windows or when none fits
    std::string message;               // why none fits
    std::vector<std::vector<scale_analysis>> results;
};
recording_rows analyserecording(std::span<const double> values, double unit_factor,
                                std::span<const double> beat_times, double span_s, const window_request& request,
                                std::span<const double> scales, const run_settings& settings,
                                const std::function<std::string(double)>& density_file = {});

}  // namespace velmora
