#pragma once

#include <span>

namespace velmora {

// The p-quantile of values sorted in increasing order, interpolated between
// order statistics at (n - 1) p as R's default (type 7) and numpy's do.
// NaN for no values.
double quantileofsorted(std::span<const double> ordered, double p);

// The median of sorted values: the middle one, or the mean of the two
// middle ones. NaN for no values.
double medianofsorted(std::span<const double> ordered);

}  // namespace velmora
