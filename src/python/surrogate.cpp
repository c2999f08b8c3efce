/*
 * Gives Python single surrogates and parses scan's surrogate keywords. surrogate checks kind, seed
 * and number, builds the surrogate with the GIL released, and returns an array that owns its
 * values. takesurrogateoptions reads each surrogate keyword that is present and deletes it from
 * the dict, so later parsing sees only the analysis options.
 */
#include "python/surrogate.h"

#include "python/arrays.h"
#include "python/describe.h"
#include "python/intervals.h"
#include "python/optionvalues.h"
#include "surrogate/surrogate.h"

namespace velmora::python {

namespace {

constexpr choice kind_choices[] = {{"iaaft", static_cast<int>(surrogate_kind::iaaft)},
                                   {"shuffle", static_cast<int>(surrogate_kind::shuffle)}};

// Accepts any object with __index__ except bool; PyNumber_Index makes it an int, and
// PyLong_AsUnsignedLongLong sets an error for negatives or values past 64 bits, which is cleared
// and replaced by a ValueError naming the option.
std::uint64_t unsigned64(const char* option, py::handle value)
{
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr()))
        throw py::type_error(std::string(option) + " must be a whole number, not " + typenameof(value));
    const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!whole)
        throw py::error_already_set();
    const unsigned long long x = PyLong_AsUnsignedLongLong(whole.ptr());
    if (PyErr_Occurred()) {
        PyErr_Clear();
        throw py::value_error(std::string(option) + " must be a whole number from 0 to 18446744073709551615, not " +
                              reprof(value));
    }
    return x;
}

}  // namespace

py::array surrogate(py::handle intervals, py::handle kind, py::handle seed, py::handle number)
{
    const auto chosen = static_cast<surrogate_kind>(choicevalue("kind", kind, kind_choices));
    const surrogate_id id{unsigned64("seed", seed), 0, unsigned64("number", number)};
    const interval_array input(intervals);
    made_surrogate made;
    {
        py::gil_scoped_release unlocked;
        made = makesurrogate(input.values(), chosen, id);
    }
    return ownedarray(std::move(made.values));
}

surrogate_request takesurrogateoptions(py::dict& options)
{
    surrogate_request request;
    if (options.contains("surrogates")) {
        // The count is limited to 0 through most_surrogates; 0 asks for none.
        request.count = wholevalue("surrogates", options["surrogates"], 0, most_surrogates, " (0: none)");
        PyDict_DelItemString(options.ptr(), "surrogates");
    }
    if (options.contains("surrogate_kind")) {
        request.kind = static_cast<surrogate_kind>(choicevalue("surrogate_kind", options["surrogate_kind"], kind_choices));
        PyDict_DelItemString(options.ptr(), "surrogate_kind");
    }
    if (options.contains("seed")) {
        request.seed = unsigned64("seed", options["seed"]);
        PyDict_DelItemString(options.ptr(), "seed");
    }
    return request;
}

}  // namespace velmora::python
