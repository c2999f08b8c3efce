#pragma once

namespace velmora {

// The fast form of detrendsegments, with the same residuals bit for bit.
// Every segment is fitted against the same positions 1..scale_pts, so the
// normal matrix, its elimination and the powers polyval takes are the same
// for all: they are formed once, the segments' right-hand sides are solved
// together as the columns of one Gauss-Jordan elimination (each column
// undergoes exactly the operations it would alone), and long series are
// split over the engine's threads. The singular value decomposition fit,
// and fits whose tables would be large, take the plain loop.
void detrendsegmentsfast(double* incr, int nincr, int scale_pts, int poly_terms, int fit_method);

// The same with the thread count given, whatever the size (for tests and
// benchmarks).
void detrendsegmentswith(int threads, double* incr, int nincr, int scale_pts, int poly_terms, int fit_method);

}  // namespace velmora
