// The extension behind the velmora Python package (python/velmora): the
// package gives the functions their signatures and documentation and calls
// these.

#include <pybind11/pybind11.h>

#include "analysis/flags.h"
#include "python/analyse.h"
#include "python/clean.h"
#include "python/compare.h"
#include "python/module_error.h"
#include "python/options.h"
#include "python/read.h"
#include "python/scan.h"
#include "python/surrogate.h"

namespace py = pybind11;
using namespace velmora::python;

// Builds the _velmora extension; each def binds a C++ entry point under the name the velmora
// package calls.
PYBIND11_MODULE(_velmora, module)
{
    module.doc() = "velmora's analysis stages for the velmora package; use the package's functions.";

    // With PyExc_ValueError as base, velmora.Error is a ValueError subclass, so callers catching
    // ValueError also catch velmora's fatal conditions; pybind11 translates each thrown
    // module_error into it.
    py::register_exception<module_error>(module, "Error", PyExc_ValueError);
    module.attr("Error").attr("__doc__") =
        "A fatal condition of velmora's analysis (a recording too short for the scale, a numerical "
        "breakdown), with the message velmora would have printed. A subclass of ValueError.";
    // __module__ is set so the class shows as velmora.Error instead of under the extension's own
    // name.
    module.attr("Error").attr("__module__") = "velmora";

    module.def("defaults", &analysisdefaults,
               "The defaults of the analysis options, by keyword, and the default scales under 'scales'.");
    // Defined inline: it copies each flag description into a (word, meaning) tuple, keeping the
    // order flagdescriptions returns them in.
    module.def(
        "flags",
        [] {
            py::list words;
            for (const velmora::flag_description& flag : velmora::flagdescriptions())
                words.append(py::make_tuple(flag.word, flag.meaning));
            return words;
        },
        "Every flag word with what it means, in table order.");
    // Only intervals is named; the options pass through as **kwargs and are checked on the C++
    // side.
    module.def("analyse", &analyse, py::arg("intervals"),
               "analyse(intervals, **options) -> dict: velmora.analyse's fields.");
    module.def("scan", &scan, py::arg("intervals"), py::arg("scales"),
               "scan(intervals, scales, **options) -> dict: velmora.scan's columns.");
    // All four arguments are required and have no defaults at this level.
    module.def("surrogate", &surrogate, py::arg("intervals"), py::arg("kind"), py::arg("seed"), py::arg("number"),
               "surrogate(intervals, kind, seed, number) -> array: velmora.surrogate's result.");
    module.def("cleaning_defaults", &cleaningdefaults, "The defaults of the cleaning rules, by keyword.");
    module.def("read", &readpath, py::arg("path"), py::arg("format"), py::arg("column"), py::arg("normal"),
               py::arg("unit"), py::arg("frequency"),
               "read(path, format, column, normal, unit, frequency) -> dict: velmora.read's fields.");
    module.def("compare", &compare, py::arg("tables"), py::arg("groups"), py::arg("measure"), py::arg("adjust"),
               py::arg("level"), py::arg("paired"),
               "compare(tables, groups, measure, adjust, level, paired) -> (columns, notices): velmora.compare's.");
    // As with analyse, the rules arrive as **kwargs and clean checks them itself.
    module.def("clean", &clean, py::arg("intervals"),
               "clean(intervals, **rules) -> dict: the kept intervals and the removed rows' columns.");
}
