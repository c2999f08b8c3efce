#pragma once

#include <span>
#include <vector>

namespace velmora {

// The Fourier amplitudes |X_k| of a real series, k = 0 ... n/2.
std::vector<double> amplitudespectrum(std::span<const double> values);

// How far a series' amplitude spectrum lies from a reference's: the L2
// distance of the amplitudes relative to the reference's L2 norm, both
// without the zero frequency (the mean, which a permutation keeps). Series
// of equal length; 0 when the reference has no amplitude beyond k = 0.
double amplitudespectrumdistance(std::span<const double> series, std::span<const double> reference);

}  // namespace velmora
