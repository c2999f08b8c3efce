#pragma once

#include <pybind11/pybind11.h>

namespace velmora::python {

namespace py = pybind11;

// velmora-scan's rows for one recording, without the file: a dict of columns
// scale_s, scale_pts, n_intervals, n_increments, sd, lambda (numpy arrays;
// -1 and NaN where a failed row has no value), status and message (lists of
// str). The intervals are resampled once, without the GIL; a scale that
// fails gives an error row with velmora's message. scales is a sequence of
// seconds or a string in velmora-scan's --scales form.
py::dict scan(py::handle intervals, py::handle scales, const py::kwargs& options);

}  // namespace velmora::python
