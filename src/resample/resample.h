#pragma once

#include "driver/run_settings.h"

namespace velmora {

// The evenly sampled series: grid[1..ngrid] at times (k - 1) * interval_sec,
// with its mean series_mean removed.
struct resampled_series {
    double* grid = nullptr;
    int ngrid = 0;
    double series_mean = 0.0;
};

// Applies the unit rule to intervals[1..n] in place (a first value above 100
// means milliseconds), places the values on the event-time axis and samples
// it every interval_sec by step, linear or cubic-spline interpolation.
resampled_series resample(double* intervals, int n, const run_settings& settings);

}  // namespace velmora
