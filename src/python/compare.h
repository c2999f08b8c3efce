#pragma once

#include <pybind11/pybind11.h>

namespace velmora::python {

namespace py = pybind11;

// velmora-compare on tables held as text: tables is a list of (name, bytes)
// pairs, the text of velmora-scan tables (two with paired); groups a list of
// (name, regular expression) pairs, the reference first. Returns (columns,
// notices): velmora-compare's columns by name (numbers as float64 arrays,
// NaN where a value does not apply or cannot be computed; n and n_flagged as
// int64 arrays; text as lists of str) and what was left out, one text each.
// Raises velmora.Error for a table velmora-compare refuses, ValueError for
// an unusable argument.
py::tuple compare(py::list tables, py::list groups, const std::string& measure, const std::string& adjust,
                  double level, bool paired);

}  // namespace velmora::python
