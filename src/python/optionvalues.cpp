/*
 * Reads single keyword values as a double, an int or a bool, raising TypeError for the wrong kind
 * of value and ValueError for one out of range, with messages that name the option. Python's
 * number protocols do the conversions, so numpy scalars are accepted alongside int and float.
 */
#include "python/optionvalues.h"

#include <cmath>

namespace velmora::python {

double realvalue(const char* option, py::handle value, double minimum, const char* unit)
{
    // bool is refused even though Python counts it as a number.
    if (PyBool_Check(value.ptr()) || py::isinstance<py::str>(value) || !PyNumber_Check(value.ptr()))
        throw py::type_error(std::string(option) + " must be a number, not " + typenameof(value));
    const double x = PyFloat_AsDouble(value.ptr());
    // -1.0 is also a valid result, so only a pending Python error means the conversion failed.
    if (x == -1.0 && PyErr_Occurred())
        throw py::error_already_set();
    if (!std::isfinite(x))
        throw py::value_error(std::string(option) + " must be a finite number, not " + reprof(value));
    if (x < minimum)
        throw py::value_error(std::string(option) + " must be at least " + reprof(py::float_(minimum)) + unit +
                              ", not " + reprof(value));
    return x;
}

int wholevalue(const char* option, py::handle value, int minimum, int maximum, const char* low_note)
{
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr()))
        throw py::type_error(std::string(option) + " must be a whole number, not " + typenameof(value));
    // PyNumber_Index returns a new reference, which whole takes over and releases; a null result
    // means Python has already set an error.
    const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!whole)
        throw py::error_already_set();
    int overflow = 0;
    // Overflow is reported by sign rather than as an error, so 10**30 gives the "at most" message
    // instead of OverflowError.
    const long long x = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    if (x == -1 && PyErr_Occurred())
        throw py::error_already_set();
    if (overflow < 0 || (overflow == 0 && x < minimum))
        throw py::value_error(std::string(option) + " must be at least " + std::to_string(minimum) + low_note +
                              ", not " + reprof(value));
    if (overflow > 0 || x > maximum)
        throw py::value_error(std::string(option) + " must be at most " + std::to_string(maximum) + ", not " +
                              reprof(value));
    return static_cast<int>(x);
}

bool flagvalue(const char* option, py::handle value)
{
    // numpy.bool_ is accepted alongside bool; ints such as 1 are refused.
    const py::object numpy_bool = py::module_::import("numpy").attr("bool_");
    if (!PyBool_Check(value.ptr()) && !py::isinstance(value, numpy_bool))
        throw py::type_error(std::string(option) + " must be True or False, not " + typenameof(value));
    return PyObject_IsTrue(value.ptr()) == 1;
}

}  // namespace velmora::python
