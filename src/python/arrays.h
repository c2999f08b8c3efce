#pragma once

#include <pybind11/numpy.h>

#include <vector>

namespace velmora::python {

namespace py = pybind11;

// A numpy array over the vector's own memory: the vector moves into the
// array's keeper and is freed with the last reference to the array.
py::array_t<double> ownedarray(std::vector<double>&& values);

}  // namespace velmora::python
