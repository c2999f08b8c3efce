#pragma once

#include <pybind11/pybind11.h>

namespace velmora::python {

namespace py = pybind11;

// velmora-clean's rules applied to the intervals, without the GIL: a dict of
// the kept intervals in seconds (an array) and the removed rows as columns
// row (counted from 1), value (as given) and rule. The keyword rules are
// velmora-clean's options in snake_case (unit, offset_factor, no_offset,
// min, max, no_range, neighbours, threshold, no_neighbourhood), with its
// defaults. Raises TypeError or ValueError for unusable rules or intervals.
py::dict clean(py::handle intervals, const py::kwargs& rules);

// The defaults of those rules, by keyword.
py::dict cleaningdefaults();

}  // namespace velmora::python
