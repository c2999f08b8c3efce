#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/densityfile.h"
#include "plot/scantable.h"

namespace velmora::plot {

struct density_lambdas {
    std::vector<std::optional<double>> lambdas;  // per curve; nothing when unknown
    std::vector<std::string> notes;              // why a curve got no lambda
};

// Lambda of each density curve from a velmora-scan table: the row whose
// file has the curve's recording name as its base name and whose scale_s
// text is the scale in the curve's file name. Two different files that
// match one curve are a plot_error.
density_lambdas lambdas_from_table(const std::vector<density_curve>& curves, const std::string& table_path,
                                   const std::vector<scan_row>& rows);

}  // namespace velmora::plot
