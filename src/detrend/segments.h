#pragma once

namespace velmora {

// Stops the run when the grid is shorter than one scale; called before the
// increments are allocated, only when detrending is requested.
void checkdetrendlength(int ngrid, int scale_pts);

// The line that announces detrending with polynomials of order poly_terms - 1.
void announcedetrend(int poly_terms);

// Replaces incr[1..nincr] segment by segment (scale_pts values each, nincr a
// multiple of scale_pts) by the residuals of a polynomial fit with poly_terms
// coefficients against the local positions 1..scale_pts; fit_method 1 or less
// fits by the normal equations, above 1 by singular value decomposition.
void detrendsegments(double* incr, int nincr, int scale_pts, int poly_terms, int fit_method);

}  // namespace velmora
