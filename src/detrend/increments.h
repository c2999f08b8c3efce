#pragma once

#include "numeric/run_settings.h"

namespace velmora {

// The coarse-grained increments at the analysis scale: incr[1..nincr], each
// the sum of scale_pts consecutive grid values, detrended segment by segment
// when poly_terms is 2 or more; with their mean and population deviation.
struct increments {
    int scale_pts = 0;
    double* incr = nullptr;
    int nincr = 0;
    double incr_mean = 0.0;
    double incr_sd = 0.0;
};

// The scale in grid points, rounded to nearest (0 when the interval is more
// than twice the scale); stops the run when that is not a valid int.
int scalepoints(double scale_sec, double interval_sec);

// window_sums, when given, holds the moving sums of the grid at this scale,
// [1..nincr] as movingsums fills them (computed beforehand for several
// scales at once); they are used in place of summing again.
increments coarsegrain(const double* grid, int ngrid, const run_settings& settings,
                       const double* window_sums = nullptr);

// incr[k] = incr[k] - incr_mean for k = 1..nincr: the increments centred,
// as the series file writes them and the lambda estimate takes them.
void centreincrements(double* incr, int nincr, double incr_mean);

// incr[w] = grid[w] + ... + grid[w + scale_pts - 1] for w = 1..nincr, each
// sum formed afresh in ascending order.
void movingsums(const double* grid, int scale_pts, double* incr, int nincr);

}  // namespace velmora
