#include "python/options.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "analysis/scales.h"
#include "python/describe.h"

namespace velmora::python {

namespace {

// A named option value: the name the module takes and the code velmora uses.
struct choice {
    const char* name;
    int code;
};

constexpr choice unit_choices[] = {{"s", 1}, {"ms", 1000}};
constexpr choice interpolation_choices[] = {{"step", 0}, {"linear", 1}, {"spline", 2}};
constexpr choice method_choices[] = {{"normal", 1}, {"svd", 2}};

constexpr const char* option_names[] = {"unit", "scale", "step", "interpolation", "order", "method", "bins", "moment"};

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

// A real number: an int or a float (numpy's included), finite; at least
// minimum.
double realvalue(const char* option, py::handle value, double minimum, const char* unit)
{
    if (PyBool_Check(value.ptr()) || py::isinstance<py::str>(value) || !PyNumber_Check(value.ptr()))
        throw py::type_error(std::string(option) + " must be a number, not " + typenameof(value));
    const double x = PyFloat_AsDouble(value.ptr());
    if (x == -1.0 && PyErr_Occurred())
        throw py::error_already_set();
    if (!std::isfinite(x))
        throw py::value_error(std::string(option) + " must be a finite number, not " + reprof(value));
    if (x < minimum)
        throw py::value_error(std::string(option) + " must be at least " + reprof(py::float_(minimum)) + unit +
                              ", not " + reprof(value));
    return x;
}

// A whole number: an int (numpy's included), not a float, from minimum to
// maximum.
int wholevalue(const char* option, py::handle value, int minimum, int maximum, const char* low_note)
{
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr()))
        throw py::type_error(std::string(option) + " must be a whole number, not " + typenameof(value));
    const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!whole)
        throw py::error_already_set();
    int overflow = 0;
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

}  // namespace

analysis_options analysisoptions(const py::kwargs& options)
{
    for (const auto& item : options) {
        const std::string key = py::str(item.first);
        bool known = false;
        for (const char* name : option_names)
            known = known || key == name;
        if (!known)
            throw py::type_error("unknown option '" + key + "'");
    }
    const auto given = [&](const char* name) { return options.contains(name); };
    const auto value = [&](const char* name) { return options[name]; };

    analysis_options result;
    run_settings& settings = result.settings;
    if (given("unit"))
        result.unit_factor = choicevalue("unit", value("unit"), unit_choices);
    if (given("scale"))
        setscale(&settings, realvalue("scale", value("scale"), 2.0, " (seconds)"));
    if (given("step"))
        setinterval(&settings, realvalue("step", value("step"), 0.01, " (seconds)"));
    if (given("interpolation"))
        settings.interp_mode = choicevalue("interpolation", value("interpolation"), interpolation_choices);
    if (given("order"))
        // INT_MAX - 1 at most: setpolyorder stops at INT_MAX.
        setpolyorder(&settings, wholevalue("order", value("order"), 0, INT_MAX - 1, " (0: no detrending)"));
    if (given("method"))
        setfitmethod(&settings, choicevalue("method", value("method"), method_choices));
    if (given("bins"))
        settings.bin_count = wholevalue("bins", value("bins"), 2, INT_MAX, "");
    if (given("moment"))
        settings.moment_order = realvalue("moment", value("moment"), -HUGE_VAL, "");
    return result;
}

py::dict analysisdefaults()
{
    const run_settings settings;
    py::dict defaults;
    defaults["unit"] = unit_choices[0].name;
    defaults["scale"] = settings.scale_sec;
    defaults["step"] = settings.interval_sec;
    defaults["interpolation"] = choicename(settings.interp_mode, interpolation_choices);
    defaults["order"] = settings.poly_terms - 1;
    defaults["method"] = choicename(settings.fit_method, method_choices);
    defaults["bins"] = settings.bin_count;
    defaults["moment"] = settings.moment_order;
    py::list scales;
    for (const double scale : defaultscales())
        scales.append(scale);
    defaults["scales"] = py::tuple(scales);
    return defaults;
}

}  // namespace velmora::python
