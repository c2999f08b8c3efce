/*
 * Turns the keyword options of analyse and scan into velmora's run_settings plus a unit factor,
 * checking each value's type and range as it is read. Unknown keywords are refused first; each
 * given option then overrides a default-constructed run_settings, mostly through its setters. The
 * detrending order is also kept apart so that checkorder can test it once the scales are known,
 * and analysisdefaults reports the defaults in the same spellings the options accept.
 */
#include "python/options.h"

#include <string>

#include "analysis/optionranges.h"
#include "analysis/scales.h"
#include "python/optionvalues.h"

namespace velmora::python {

namespace {

// Codes are used directly as unit_factor, so 'ms' gives 1000; analysisdefaults reports 's' because
// it is the first entry.
constexpr choice unit_choices[] = {{"s", 1}, {"ms", 1000}};
constexpr choice interpolation_choices[] = {{"step", 0}, {"linear", 1}, {"spline", 2}};
constexpr choice method_choices[] = {{"normal", 1}, {"svd", 2}};

constexpr const char* option_names[] = {"unit", "scale", "step", "interpolation", "order", "method", "bins", "moment"};

}  // namespace

analysis_options analysisoptions(const py::kwargs& options)
{
    checkkeywords(options, option_names);
    const auto given = [&](const char* name) { return options.contains(name); };
    const auto value = [&](const char* name) { return options[name]; };

    analysis_options result;
    run_settings& settings = result.settings;
    if (given("unit"))
        result.unit_factor = choicevalue("unit", value("unit"), unit_choices);
    // The minimum is shortest_scale_sec; the " (seconds)" note only shapes the error message.
    if (given("scale"))
        setscale(&settings, realvalue("scale", value("scale"), shortest_scale_sec, " (seconds)"));
    if (given("step"))
        setinterval(&settings, realvalue("step", value("step"), shortest_interval_sec, " (seconds)"));
    if (given("interpolation"))
        settings.interp_mode = choicevalue("interpolation", value("interpolation"), interpolation_choices);
    if (given("order")) {
        // The order goes into result as well as into settings because checkorder needs it after
        // the scales are known.
        result.order = wholevalue("order", value("order"), 0, most_detrending_order, " (0: no detrending)");
        setpolyorder(&settings, result.order);
    }
    if (given("method"))
        setfitmethod(&settings, choicevalue("method", value("method"), method_choices));
    if (given("bins"))
        settings.bin_count = wholevalue("bins", value("bins"), least_bins, most_bins);
    if (given("moment")) {
        settings.moment_order = realvalue("moment", value("moment"));
        // momentproblem returns an empty string for a usable moment order and a message otherwise,
        // prefixed here with the option name.
        if (const std::string problem = momentproblem(settings.moment_order); !problem.empty())
            throw py::value_error("moment " + problem);
    }
    return result;
}

void checkorder(const analysis_options& options, std::span<const double> scales_sec)
{
    // When no order was given, the default is not checked against the scales.
    if (options.order < 0)
        return;
    if (const std::string problem = orderproblem(options.order, scales_sec, options.settings); !problem.empty())
        throw py::value_error("order " + problem);
}

py::dict analysisdefaults()
{
    const run_settings settings;
    py::dict defaults;
    defaults["unit"] = unit_choices[0].name;
    defaults["scale"] = settings.scale_sec;
    defaults["step"] = settings.interval_sec;
    defaults["interpolation"] = choicename(settings.interp_mode, interpolation_choices);
    // run_settings holds the number of polynomial terms, one more than the order: 3 terms is
    // reported as order 2.
    defaults["order"] = settings.poly_terms - 1;
    defaults["method"] = choicename(settings.fit_method, method_choices);
    defaults["bins"] = settings.bin_count;
    defaults["moment"] = settings.moment_order;
    py::list scales;
    for (const double scale : defaultscales())
        scales.append(scale);
    // The default scales are returned as a tuple.
    defaults["scales"] = py::tuple(scales);
    return defaults;
}

}  // namespace velmora::python
