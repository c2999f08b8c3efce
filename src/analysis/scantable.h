#pragma once

#include <span>
#include <string>
#include <vector>

#include "analysis/surrogatebaseline.h"
#include "analysis/windows.h"
#include "numeric/run_settings.h"

namespace velmora {

// velmora-scan's rows for one series of intervals, as columns, for the
// callers that hand them on as arrays (the Python module, the C interface):
// each window (or the whole series) at every scale, with the surrogates'
// baseline when asked for.
struct scan_table {
    bool windowed = false;         // the three window columns are filled
    bool with_surrogates = false;  // the four surrogate columns are filled
    std::vector<double> window_start_s, window_end_s;  // NaN on the rows of a series no window fits
    std::vector<std::string> clock_start;              // "" when the clock is unknown
    std::vector<double> scale_s;
    std::vector<long long> scale_pts, n_intervals, n_increments;  // -1 where not reached
    std::vector<double> sd, lambda;                                // NaN on error rows
    std::vector<long long> surrogates;                             // analysed; -1 on error rows
    std::vector<double> surr_mean, surr_sd, surr_p;                // NaN where there is none
    std::vector<std::string> status;                               // "ok" or "error"
    std::vector<std::string> message;                              // velmora's, on error rows

    std::size_t rows() const { return scale_s.size(); }
};

// Analyses the series (values in their own unit, divided by unit_factor)
// as velmora-scan analyses one file. When windows are asked for but none
// fits, one error row per scale says why. Throws run_cancelled when the
// calling thread is asked to stop.
scan_table scanseries(std::span<const double> values, double unit_factor, const window_request& request,
                      std::span<const double> scales, const run_settings& settings,
                      const surrogate_request& surrogates);

}  // namespace velmora
