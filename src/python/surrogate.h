#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "analysis/surrogatebaseline.h"

namespace velmora::python {

namespace py = pybind11;

// One surrogate of the intervals (float64 array): kind "iaaft" or "shuffle",
// seed and number whole numbers from 0 to 2^64 - 1. The same values, seed
// and number give what velmora-scan makes as that surrogate of a recording.
py::array surrogate(py::handle intervals, py::handle kind, py::handle seed, py::handle number);

// scan's surrogate keywords (surrogates, surrogate_kind, seed), removed from
// options so that the rest are the analysis options. Raises TypeError or
// ValueError for an unusable value.
surrogate_request takesurrogateoptions(py::dict& options);

}  // namespace velmora::python
