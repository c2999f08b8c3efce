#pragma once

#include <span>

#include "stats/ranktest.h"

namespace velmora {

// The two-sided Wilcoxon signed-rank test of the differences x_i - y_i, as
// R's wilcox.test(x, y, paired = TRUE, conf.int = TRUE, conf.level = level):
// differences of zero are dropped, V = the rank sum of the positive ones;
// the exact p when fewer than 50 remain with no ties and none was zero,
// otherwise the normal approximation with tie and continuity correction.
// The estimate is the median of the Walsh averages (d_i + d_j) / 2, i <= j,
// of the remaining differences; the interval as for mannwhitney.
// x and y have the same length.
rank_test signedrank(std::span<const double> x, std::span<const double> y, double level);

// The matched-pairs rank-biserial correlation of a signed-rank statistic V
// over n nonzero differences: (T+ - T-) / (T+ + T-).
double rankbiserial(double v, std::size_t n);

}  // namespace velmora
