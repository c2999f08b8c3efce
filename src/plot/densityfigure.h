#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/densityfile.h"
#include "plot/gnuplotscript.h"

namespace velmora::plot {

// The legend of each curve and, when every curve comes from one recording,
// that recording's name as the legend's title.
struct density_legend {
    std::string title;
    std::vector<std::string> entries;  // enhanced text, names already literal
};

// The curves' order in the figure: by increasing scale, stable; curves
// whose names carry no scale first.
std::vector<std::size_t> by_scale(const std::vector<density_curve>& curves);

density_legend legend_of(const std::vector<density_curve>& curves, const std::vector<std::optional<double>>& lambdas);

// The gnuplot script of the density figure, data inline: per curve the
// histogram as symbols (empty bins left out of the log axis) and the model
// density as a line, each curve after the first shifted down by
// shift_decades per step, each with the standard normal density dashed for
// reference; the curves drawn by increasing scale.
std::string density_script(const std::vector<density_curve>& curves, const std::vector<std::optional<double>>& lambdas,
                           double shift_decades, const figure_target& target);

}  // namespace velmora::plot
