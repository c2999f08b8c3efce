#pragma once

namespace velmora {

// Histogram density of data[1..n] over nbins bins on a range symmetric about
// zero: bin centres in centers[1..nbins], densities in hist[1..nbins].
void histdensity(int n, const double* data, int nbins, double* centers, double* hist);

// The same histogram, bit for bit, with the range scan and the counting of
// long series split over the engine's threads (counts are whole numbers, the
// same in any order); a value outside the bins leaves it to histdensity,
// which stops the run there.
void histdensityfast(int n, const double* data, int nbins, double* centers, double* hist);

// The same with the thread count given, whatever the length (for tests and
// benchmarks).
void histdensitywith(int threads, int n, const double* data, int nbins, double* centers, double* hist);

}  // namespace velmora
