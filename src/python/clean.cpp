/*
 * Turns Python keyword rules into cleaning_rules, runs cleanintervals without the GIL, and
 * repackages the result as a dict of numpy arrays and a list. cleaningrules refuses unknown
 * keywords before reading any value, overrides only the defaults that were given, and lets
 * rulesproblem refuse the whole set. clean reads the rules before the intervals, so a bad keyword
 * is reported even when the intervals are bad too. cleaningdefaults follows the same mapping in
 * reverse, so the negated no_* keywords read back the way Python passes them.
 */
#include "python/clean.h"

#include <pybind11/numpy.h>

#include <climits>
#include <string>
#include <vector>

#include "python/arrays.h"
#include "python/interruptible.h"
#include "python/intervals.h"
#include "python/optionvalues.h"
#include "quality/cleaning.h"

namespace velmora::python {

namespace {

// Keyword spellings mapped to unit_choice codes; "auto" is first, so choicename falls back to it
// for a code not listed here.
constexpr choice unit_choices[] = {{"auto", static_cast<int>(unit_choice::automatic)},
                                   {"s", static_cast<int>(unit_choice::seconds)},
                                   {"ms", static_cast<int>(unit_choice::milliseconds)}};

// The only keywords clean accepts; checkkeywords raises TypeError for any other before a value is
// read.
constexpr const char* rule_names[] = {"unit", "min", "max", "no_range", "offset_factor", "no_offset",
                                      "neighbours", "threshold", "no_neighbourhood"};

cleaning_rules cleaningrules(const py::kwargs& options)
{
    checkkeywords(options, rule_names);
    const auto given = [&](const char* name) { return options.contains(name); };
    const auto value = [&](const char* name) { return options[name]; };

    cleaning_rules rules;
    if (given("unit"))
        rules.unit = static_cast<unit_choice>(choicevalue("unit", value("unit"), unit_choices));
    if (given("offset_factor"))
        rules.offset_factor = realvalue("offset_factor", value("offset_factor"));
    // The no_* keywords are negations of the rule fields: no_offset=True sets remove_offset to
    // false.
    if (given("no_offset"))
        rules.remove_offset = !flagvalue("no_offset", value("no_offset"));
    if (given("min"))
        rules.min_seconds = realvalue("min", value("min"));
    if (given("max"))
        rules.max_seconds = realvalue("max", value("max"));
    if (given("no_range"))
        rules.apply_range = !flagvalue("no_range", value("no_range"));
    // Only int's own range bounds neighbours here; a larger Python int raises ValueError inside
    // wholevalue.
    if (given("neighbours"))
        rules.neighbours = wholevalue("neighbours", value("neighbours"), INT_MIN, INT_MAX);
    if (given("threshold"))
        rules.threshold = realvalue("threshold", value("threshold"));
    if (given("no_neighbourhood"))
        rules.apply_neighbourhood = !flagvalue("no_neighbourhood", value("no_neighbourhood"));
    // Rules that pass one at a time may still not fit together; rulesproblem returns an empty
    // string for a usable set and a message otherwise.
    if (const std::string problem = rulesproblem(rules); !problem.empty())
        throw py::value_error(problem);
    return rules;
}

}  // namespace

py::dict clean(py::handle intervals, const py::kwargs& options)
{
    const cleaning_rules rules = cleaningrules(options);
    const interval_array input(intervals);

    cleaned_series cleaned;
    // The lambda assigns cleaned by reference; runinterruptibly waits for the work before
    // returning, so cleaned is complete on the next line.
    runinterruptibly([&] { cleaned = cleanintervals(input.values(), rules); });

    // Each removed entry becomes one row across three parallel columns, so all three are sized by
    // removed.size().
    py::array_t<long long> rows(static_cast<py::ssize_t>(cleaned.removed.size()));
    py::array_t<double> values(static_cast<py::ssize_t>(cleaned.removed.size()));
    py::list rule;
    for (std::size_t i = 0; i < cleaned.removed.size(); i++) {
        rows.mutable_data()[i] = static_cast<long long>(cleaned.removed[i].row);
        values.mutable_data()[i] = cleaned.removed[i].value;
        rule.append(rulename(cleaned.removed[i].rule));
    }
    py::dict result;
    // The kept intervals move into the array, so cleaned.intervals is empty after this line.
    result["intervals"] = ownedarray(std::move(cleaned.intervals));
    result["row"] = rows;
    result["value"] = values;
    result["rule"] = rule;
    return result;
}

py::dict cleaningdefaults()
{
    // A default-constructed cleaning_rules supplies every value, so the reported defaults follow
    // the library's own.
    const cleaning_rules rules;
    py::dict defaults;
    defaults["unit"] = choicename(static_cast<int>(rules.unit), unit_choices);
    defaults["offset_factor"] = rules.offset_factor;
    defaults["no_offset"] = !rules.remove_offset;
    defaults["min"] = rules.min_seconds;
    defaults["max"] = rules.max_seconds;
    defaults["no_range"] = !rules.apply_range;
    defaults["neighbours"] = rules.neighbours;
    defaults["threshold"] = rules.threshold;
    defaults["no_neighbourhood"] = !rules.apply_neighbourhood;
    return defaults;
}

}  // namespace velmora::python
