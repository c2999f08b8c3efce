#pragma once

namespace velmora {

// Histogram density of data[1..n] over nbins bins on a range symmetric about
// zero: bin centres in centers[1..nbins], densities in hist[1..nbins].
void histdensity(int n, const double* data, int nbins, double* centers, double* hist);

}  // namespace velmora
