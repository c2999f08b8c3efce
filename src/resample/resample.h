#pragma once

#include "numeric/run_settings.h"

namespace velmora {

// The evenly sampled series: grid[1..ngrid] at times (k - 1) * interval_sec,
// with its mean series_mean removed; unit_factor is what the input values
// were divided by (1000 for milliseconds, else 1).
struct resampled_series {
    double* grid = nullptr;
    int ngrid = 0;
    double series_mean = 0.0;
    double unit_factor = 1.0;
};

// The unit rule: a first value above 100 means the file is in milliseconds
// (1000 is returned), anything else seconds (1).
double unitfactor(double first_value);

// Divides intervals[1..n] by unit_factor in place, places the values on the
// event-time axis and samples it every interval_sec by step, linear or
// cubic-spline interpolation. velmora passes unitfactor(intervals[1]); callers
// that know the unit pass it themselves.
resampled_series resample(double* intervals, int n, double unit_factor, const run_settings& settings);

}  // namespace velmora
