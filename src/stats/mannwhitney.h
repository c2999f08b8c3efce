#pragma once

#include <span>

#include "stats/ranktest.h"

namespace velmora {

// The two-sided Mann-Whitney test of x against y, as R's
// wilcox.test(x, y, conf.int = TRUE, conf.level = level):
// W = the pairs with x above y, ties counted half; the exact p when neither
// sample has 50 values and no value is tied, otherwise the normal
// approximation with tie and continuity correction. The estimate is the
// median of the differences x_i - y_j; in the normal case the interval's
// bounds are where R's root-finding ends, the difference at which the
// corrected statistic crosses the normal quantile (R finds it to 1e-4).
// Both samples need at least one value.
rank_test mannwhitney(std::span<const double> x, std::span<const double> y, double level);

}  // namespace velmora
