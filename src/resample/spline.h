#pragma once

namespace velmora {

// Fills grid[1..ngrid] with the natural cubic spline through the points
// (T_(k-1), intervals[k]), k = 1..n, sampled at (k - 1) * interval_sec.
void splineresample(const double* intervals, int n, double* grid, int ngrid, double interval_sec);

// Second derivatives d2[1..n] of the cubic spline through (x[k], y[k]);
// an end slope above 9.9e29 gives a natural end there.
void splcoef(const double* x, const double* y, int n, double slope_first, double slope_last, double* d2);

// The spline of knots xa[1..n], values ya[1..n] and second derivatives
// d2a[1..n] at t, stored in *result.
void splint(const double* xa, const double* ya, const double* d2a, int n, double t, double* result);

}  // namespace velmora
