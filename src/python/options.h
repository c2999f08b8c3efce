#pragma once

#include <pybind11/pybind11.h>

#include <span>

#include "numeric/run_settings.h"

namespace velmora::python {

namespace py = pybind11;

// The analysis options of analyse and scan, as velmora's settings and the
// factor that divides the intervals (1 for seconds, 1000 for milliseconds).
struct analysis_options {
    run_settings settings;
    double unit_factor = 1.0;
    int order = -1;  // the detrending order given, or -1 for the default
};

// Reads the keyword options unit, scale, step, interpolation, order, method,
// bins and moment; an option not given keeps velmora's default. Raises
// TypeError for an unknown keyword or a value of the wrong type, and
// ValueError for a value outside what velmora can use: a scale below 2 s, a
// step below 0.01 s, an order or a number of bins or a moment order outside
// the ranges of analysis/optionranges.h, a number that is not finite or a
// name that is not among the choices.
analysis_options analysisoptions(const py::kwargs& options);

// Raises ValueError when the order given is more than a segment of the
// shortest of these scales can fit.
void checkorder(const analysis_options& options, std::span<const double> scales_sec);

// The defaults of those options, by keyword, as the Python functions show
// them, and the default scales under "scales".
py::dict analysisdefaults();

}  // namespace velmora::python
