#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/surrogatebaseline.h"
#include "analysis/windows.h"
#include "numeric/run_settings.h"
#include "quality/warnings.h"

namespace velmora {

// velmora-scan's rows for one series of intervals, as columns: each window
// (or the whole series) at every scale, with the surrogates' baseline when
// asked for. velmora-scan, the Python module and the C interface all build
// their rows here, so that one series gives the same rows in each.
struct scan_table {
    bool windowed = false;         // the four window columns are filled
    bool with_surrogates = false;  // the four surrogate columns are filled
    std::vector<double> window_start_s, window_end_s;  // NaN on the rows of a series no window fits
    std::vector<std::string> clock_start;              // "" when the clock is unknown
    std::vector<double> removed_s;                     // time inside the window dropped or removed; NaN as above
    std::vector<double> scale_s;
    std::vector<long long> scale_pts, n_intervals, n_increments;  // -1 where not reached
    std::vector<double> sd, lambda, lambda2;                       // NaN on error rows
    std::vector<long long> surrogates;                             // analysed; -1 on error rows
    std::vector<double> surr_mean, surr_sd, surr_p;                // NaN where there is none
    std::vector<std::string> status;                               // "ok" or "error"
    std::vector<std::string> flags;                                // see analysis/flags.h
    std::vector<std::string> message;                              // velmora's, on error rows

    std::size_t rows() const { return scale_s.size(); }
};

// Where the series' beats lie on the recording's own clock, and what was
// taken out of it. Left empty, a beat's time is the running sum of the
// values (in seconds) and nothing was taken out.
struct series_timing {
    std::vector<double> beat_times;  // seconds from the recording's start to each value's beat, ascending
    double span_s = -1.0;            // the last beat time as read, before anything was taken out; < 0: the last of beat_times
    std::vector<removed_time> removed;  // the intervals the reader dropped or cleaning removed
};

// What velmora-scan adds to a scan: density files, and a count of the
// surrogates done for its progress line.
struct scan_extras {
    std::function<std::string(double scale_s)> density_file;  // a path per scale; none when empty (whole series only)
    std::atomic<long>* surrogates_done = nullptr;
};

// Analyses the series (values in their own unit, divided by unit_factor,
// which source says how it was decided) as velmora-scan analyses one file.
// When windows are asked for but none fits, one error row per scale says
// why. Throws run_cancelled when the calling thread is asked to stop.
scan_table scanseries(std::span<const double> values, double unit_factor, unit_source source,
                      const series_timing& timing, const window_request& request, std::span<const double> scales,
                      const run_settings& settings, const surrogate_request& surrogates,
                      const scan_extras& extras = {});

}  // namespace velmora
