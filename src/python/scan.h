#pragma once

#include <pybind11/pybind11.h>

namespace velmora::python {

namespace py = pybind11;

// velmora-scan's rows for one recording, without the file: a dict of columns
// scale_s, scale_pts, n_intervals, n_increments, sd, lambda (numpy arrays;
// -1 and NaN where a failed row has no value), status and message (lists of
// str). The intervals are resampled once, without the GIL; a scale that
// fails gives an error row with velmora's message. scales is a sequence of
// seconds or a string in velmora-scan's --scales form. The keywords window,
// window_step, start_time and period cut the recording into windows as
// velmora-scan's options of those names do; the columns window_start_s,
// window_end_s and clock_start then come first, one row per window and scale.
py::dict scan(py::handle intervals, py::handle scales, py::kwargs options);

}  // namespace velmora::python
