#pragma once

#include <string>
#include <vector>

#include "plot/gnuplotscript.h"
#include "plot/lambdaseries.h"

namespace velmora::plot {

// Beyond this many recordings a legend would hide the figure; it is left
// out and the command suggests --group.
inline constexpr int most_legend_entries = 20;

// Lambda against the scale (log axis), one line per recording.
std::string recordings_script(const std::vector<recording_series>& recordings, const figure_target& target);

// Lambda against the scale, per group the mean line over a band of plus and
// minus one standard deviation.
std::string groups_script(const std::vector<group_series>& groups, const figure_target& target);

}  // namespace velmora::plot
