#pragma once

// The report's figures, as inline SVG. Each draws numbers that the table or
// the recording as read hold; none computes a statistic of its own.

#include <string>
#include <vector>

#include "report/quality.h"
#include "report/recordingreport.h"

namespace velmora {

// Every interval against its beat's time as a minimum-maximum envelope per
// pixel column, removed beats marked below it, the night (22:00 to 06:00)
// shaded when the clock is known.
std::string tachogramfigure(const recording_report& report, const quality_summary& quality);

// Usable minutes in each hour of the recording, as bars.
std::string usablehoursfigure(const recording_report& report, const quality_summary& quality);

// Lambda against scale; flagged values hollow; with surrogates their mean
// and the band of their mean plus or minus two standard deviations, and
// surr_p under each scale.
std::string lambdafigure(const std::vector<scan_row>& rows);

// A scale's densities on a logarithmic axis: the histogram as points, the
// model as a line and the standard Gaussian dashed for reference; lambda
// is the table's at that scale.
std::string densityfigure(const density_panel& panel, const scan_row* row);

// Lambda in each hour's window at each scale against the window's middle,
// the night shaded when the clock is known, flagged values hollow, and the
// time removed in each window as a bar at the foot.
std::string throughthedayfigure(const recording_report& report, const quality_summary& quality);

// One recording's lambda against scale, for the cohort figure.
struct cohort_line {
    std::string group;
    const std::vector<scan_row>* rows = nullptr;
};

// Every recording's lambda against scale as a thin line coloured and dashed
// by its group, one legend entry per group.
std::string cohortfigure(const std::vector<cohort_line>& lines);

}  // namespace velmora
