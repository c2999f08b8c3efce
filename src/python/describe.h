#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace velmora::python {

namespace py = pybind11;

// How the module's messages show an argument: its type's name ("str") and
// its repr ("'cubic'", "nan").
inline std::string typenameof(py::handle value)
{
    return py::str(py::type::of(value).attr("__name__"));
}

inline std::string reprof(py::handle value)
{
    return py::repr(value);
}

}  // namespace velmora::python
