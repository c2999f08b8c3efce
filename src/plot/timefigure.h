#pragma once

#include <optional>
#include <string>

#include "plot/gnuplotscript.h"
#include "plot/scalefigure.h"
#include "plot/timeseries.h"

namespace velmora::plot {

// A daily period to shade on a clock axis (the night, say): seconds since
// midnight of its start, and its length.
struct shaded_period {
    double from_s;
    double length_s;
};

// Lambda against time: one line per recording and scale, or per group and
// scale the mean over a band of plus and minus one standard deviation
// (groups set). On a clock axis each stretch of shade is shaded. labels
// rename recordings and groups in the legend.
std::string time_script(const time_series& series, bool groups, const std::optional<shaded_period>& shade,
                        const legend_labels& labels, const figure_target& target);

}  // namespace velmora::plot
