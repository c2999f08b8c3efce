#pragma once

#include <pybind11/pybind11.h>

namespace velmora::python {

namespace py = pybind11;

// velmora's analysis of the intervals at one scale, computed without the
// GIL: a dict of scale, step, n_intervals, scale_pts, n_increments, sd,
// lambda_, lambda2 and the arrays increments, centers, hist and model.
// Raises module_error with velmora's message when velmora would stop.
py::dict analyse(py::handle intervals, const py::kwargs& options);

}  // namespace velmora::python
