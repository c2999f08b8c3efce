#pragma once

#include "numeric/run_settings.h"

namespace velmora {

// Writes the series file, one row per grid point: time, resampled value with
// its mean restored and, where an increment exists, the increment centred on
// incr_mean (x 1000, or standardised when series_mode is 1 or more). Leaves
// incr[1..nincr] centred.
void writeseries(const char* tms_name, const double* grid, int ngrid, double series_mean, double* incr, int nincr,
                 double incr_mean, double incr_sd, const run_settings& settings);

}  // namespace velmora
