#pragma once

#include <string>

#include "plot/inputs.h"
#include "plot/options.h"

namespace velmora::plot {

// The gnuplot script of the figure the inputs call for, drawing into
// output. Notes on what was left out go to standard error; options that do
// not apply to these inputs are a plot_error.
std::string figure_script(const plot_options& options, const plot_inputs& inputs, const std::string& output);

}  // namespace velmora::plot
