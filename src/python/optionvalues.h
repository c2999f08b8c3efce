#pragma once

#include <pybind11/pybind11.h>

#include <cmath>
#include <string>

#include "python/describe.h"

namespace velmora::python {

namespace py = pybind11;

// Readers of keyword option values: each returns the value or raises
// TypeError (wrong type) or ValueError (outside what the option takes) with a
// message that names the option.

// A real number (an int or a float, numpy's included, not a bool), finite
// and at least minimum; unit follows the minimum in the message.
double realvalue(const char* option, py::handle value, double minimum = -HUGE_VAL, const char* unit = "");

// A whole number (an int, numpy's included, not a bool or a float) from
// minimum to maximum; low_note follows the minimum in the message.
int wholevalue(const char* option, py::handle value, int minimum, int maximum, const char* low_note = "");

// True or False (numpy's included).
bool flagvalue(const char* option, py::handle value);

// A name among a fixed few, and the code it stands for.
struct choice {
    const char* name;
    int code;
};

template <std::size_t n>
int choicevalue(const char* option, py::handle value, const choice (&choices)[n])
{
    std::string listed;
    for (std::size_t i = 0; i < n; i++)
        listed += std::string(i == 0 ? "" : (i + 1 == n ? " or " : ", ")) + "'" + choices[i].name + "'";
    if (!py::isinstance<py::str>(value))
        throw py::type_error(std::string(option) + " must be " + listed + ", not " + typenameof(value));
    const std::string given = py::str(value);
    for (const choice& c : choices)
        if (given == c.name)
            return c.code;
    throw py::value_error(std::string(option) + " must be " + listed + ", not " + reprof(value));
}

template <std::size_t n>
const char* choicename(int code, const choice (&choices)[n])
{
    for (const choice& c : choices)
        if (c.code == code)
            return c.name;
    return choices[0].name;
}

// Raises TypeError for a keyword that is not among the n known.
template <std::size_t n>
void checkkeywords(const py::kwargs& options, const char* const (&known)[n])
{
    for (const auto& item : options) {
        const std::string key = py::str(item.first);
        bool found = false;
        for (const char* name : known)
            found = found || key == name;
        if (!found)
            throw py::type_error("unknown option '" + key + "'");
    }
}

}  // namespace velmora::python
