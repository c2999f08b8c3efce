#pragma once

#include <cstddef>
#include <cstdio>

#include "numeric/run_settings.h"

namespace velmora {

// Writes the series file, one row per grid point: time, resampled value with
// its mean restored and, where an increment exists, the increment centred on
// incr_mean (x 1000, or standardised when series_mode is 1 or more). Leaves
// incr[1..nincr] centred. The rows are formatted side by side on the engine's
// threads and written in order, a bounded chunk at a time.
void writeseries(const char* tms_name, const double* grid, int ngrid, double series_mean, double* incr, int nincr,
                 double incr_mean, double incr_sd, const run_settings& settings);

// What the rows of the series file are made of; incr is already centred.
struct series_columns {
    const double* grid = nullptr;
    double series_mean = 0.0;
    const double* incr = nullptr;
    int nincr = 0;
    double incr_sd = 1.0;
    double interval_sec = 0.25;
    int series_mode = 0;
};

// The longest row formatseriesrow writes.
std::size_t seriesrowroom();

// Row k (1-based) of the series file, "%lf\t%lf\t%lf\n" or "%lf\t%lf\n",
// formatted at out; returns the end of the row.
char* formatseriesrow(char* out, const series_columns& columns, int k);

// The same row printed by fprintf: the plain form, which tests hold equal.
void printseriesrow(std::FILE* file, const series_columns& columns, int k);

}  // namespace velmora
