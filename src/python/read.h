#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace velmora::python {

namespace py = pybind11;

// Reads a recording in any format through the reader of recordings: a dict
// of the intervals in seconds (array), the format read, where each interval
// came from (origin_row, origin_time), the dropped intervals as columns, and
// for annotation records every beat's time and label, the sampling frequency
// and the clock time of sample 0 (start_seconds, start_date as (year, month,
// day), each None when unknown); notes says what the reader decided. Raises
// FileNotFoundError, or ValueError with the reader's message.
py::dict readpath(const std::string& path, const std::string& format, py::object column, const std::string& normal,
              py::object unit, py::object frequency);

}  // namespace velmora::python
