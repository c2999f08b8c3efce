#pragma once

#include <pybind11/numpy.h>

#include <span>

namespace velmora::python {

namespace py = pybind11;

// The intervals argument, checked and viewed as doubles. A float64,
// C-contiguous, one-dimensional numpy array is used where it lies; any other
// array of numbers or sequence is converted once. Raises TypeError for
// something that does not hold numbers and ValueError for an array that is
// not one-dimensional, is empty, or holds a value that is negative or not
// finite, naming the first such value.
class interval_array {
public:
    explicit interval_array(py::handle intervals);

    // Valid while this object lives; may be read without the GIL.
    std::span<const double> values() const { return values_; }

private:
    py::array_t<double, py::array::c_style | py::array::forcecast> array_;
    std::span<const double> values_;
};

// numpy.asarray(values) for anything that is not a str or bytes object, with
// its elements checked to be real numbers (integers or floats); what names
// the argument in the messages.
py::array numberarray(py::handle values, const char* what);

}  // namespace velmora::python
