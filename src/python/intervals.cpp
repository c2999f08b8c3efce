/*
 * Checks the Python intervals argument and exposes it as a span of doubles that can be read
 * without the GIL. numberarray refuses str and bytes, converts anything else with numpy.asarray
 * and accepts only integer or float dtypes. interval_array then requires one dimension, at least
 * one value and finite non-negative values, copying only when the data is not already aligned,
 * C-contiguous float64.
 */
#include "python/intervals.h"

#include <cmath>
#include <string>

#include "python/describe.h"

namespace velmora::python {

py::array numberarray(py::handle values, const char* what)
{
    const std::string name(what);
    // str and bytes are refused here with their own message, before numpy.asarray turns them into
    // an array of text.
    if (py::isinstance<py::str>(values) || py::isinstance<py::bytes>(values))
        throw py::type_error(name + " must be an array or a sequence of numbers, not " +
                             typenameof(values));
    const bool given_as_array = py::isinstance<py::array>(values);
    py::array array = given_as_array ? py::reinterpret_borrow<py::array>(values)
                                     : py::array(py::module_::import("numpy").attr("asarray")(values));
    const char kind = array.dtype().kind();
    // Kinds f, i and u admit floats and signed or unsigned integers; bool ('b'), complex ('c') and
    // object ('O') arrays raise TypeError.
    if (kind != 'f' && kind != 'i' && kind != 'u') {
        const std::string dtype = py::str(array.dtype());
        throw py::type_error(given_as_array ? name + " must hold real numbers, not values of type " + dtype
                                            : name + " must be an array or a sequence of real numbers; numpy reads "
                                                     "this " + typenameof(values) + " as values of type " + dtype);
    }
    return array;
}

interval_array::interval_array(py::handle intervals)
{
    const py::array array = numberarray(intervals, "intervals");
    if (array.ndim() != 1)
        throw py::value_error("intervals must be one-dimensional, not of shape " +
                              std::string(py::str(py::getattr(array, "shape"))));
    if (array.size() == 0)
        throw py::value_error("intervals is empty");

    // No copy when the array already is float64 and C-contiguous (and
    // aligned, as numpy's own arrays are).
    array_ = decltype(array_)::ensure(array);
    if (!array_)
        throw py::error_already_set();
    // ensure can return a view that is not aligned; numpy.array with float64 then makes an aligned
    // copy that array_ keeps alive.
    if ((array_.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_) == 0)
        array_ = decltype(array_)(py::module_::import("numpy").attr("array")(array_, "float64"));
    values_ = std::span<const double>(array_.data(), static_cast<std::size_t>(array_.size()));

    for (std::size_t i = 0; i < values_.size(); i++) {
        // Written as !(x >= 0) so NaN fails; infinity passes that test and is caught by isfinite.
        // For [0.8, nan] the message names intervals[1].
        if (!(values_[i] >= 0.0) || !std::isfinite(values_[i]))
            throw py::value_error("intervals[" + std::to_string(i) + "] is " +
                                  reprof(py::float_(values_[i])) +
                                  ": an interval must be a finite number, not negative");
    }
}

}  // namespace velmora::python
