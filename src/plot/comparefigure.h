#pragma once

#include <string>
#include <vector>

#include "plot/comparetable.h"
#include "plot/gnuplotscript.h"

namespace velmora::plot {

// The effect of each group against the reference across scales: the AUC
// (or Cliff's delta when delta is set) on a logarithmic scale axis, its
// interval as a band, a dotted line at no effect, and a ring at every scale
// whose adjusted p is below 0.05; one line per group.
std::string comparison_script(const std::vector<comparison_point>& points, bool delta, const figure_target& target);

}  // namespace velmora::plot
