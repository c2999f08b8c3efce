#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plot/gnuplotscript.h"
#include "plot/lambdaseries.h"

namespace velmora::plot {

// Beyond this many recordings a legend would hide the figure; it is left
// out and the command suggests --group.
inline constexpr int most_legend_entries = 20;

// Beyond this many recordings the group figure draws each recording too.
inline constexpr int most_recordings_without_individuals = 8;

// --label OLD=NEW: legend names to replace.
using legend_labels = std::vector<std::pair<std::string, std::string>>;

// Lambda against the scale (log axis), one line per recording.
std::string recordings_script(const std::vector<recording_series>& recordings, const legend_labels& labels,
                              const figure_target& target);

// Lambda against the scale, per group the mean line over a band of plus and
// minus one standard deviation; with individual, each recording as a thin
// line of its group's colour.
std::string groups_script(const std::vector<group_series>& groups, bool individual, const legend_labels& labels,
                          const figure_target& target);

}  // namespace velmora::plot
