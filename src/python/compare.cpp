/*
 * Connects Python arguments to velmora-compare. settingsof checks the measure, adjustment, level
 * and group patterns; compare copies each table's text out of Python, reads and compares the
 * tables with the GIL released, and columnsof turns the result rows into named columns. Empty
 * optionals become NaN in float64 columns, so a value that does not apply and one that could not
 * be computed look the same. Argument problems raise ValueError before any table text is read;
 * failures inside the comparison surface as module_error.
 */
#include "python/compare.h"

#include <pybind11/numpy.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "compare/compare_error.h"
#include "compare/comparison.h"
#include "compare/options.h"
#include "compare/scantables.h"
#include "python/arrays.h"
#include "python/module_error.h"

namespace velmora::python {

namespace {

// The value every empty optional becomes in a float64 column.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

compare_settings settingsof(py::list groups, const std::string& measure, const std::string& adjust, double level,
                            bool paired)
{
    compare_settings settings;
    // parsemeasure and parseadjustment write into settings and return whether the text was
    // recognised; the message lists the spellings they accept.
    if (!parsemeasure(measure, &settings.measure))
        throw py::value_error("measure must be \"lambda\", \"excess\" or \"z\", not \"" + measure + "\"");
    if (!parseadjustment(adjust, &settings.adjust))
        throw py::value_error("adjust must be \"holm\", \"bh\" or \"none\", not \"" + adjust + "\"");
    // Written as a negated conjunction so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(level > 0 && level < 1))
        throw py::value_error("level must be above 0 and below 1, such as 0.95");
    settings.level = level;
    settings.paired = paired;
    for (py::handle item : groups) {
        // Each item must cast to a (str, str) pair; anything else raises a pybind11 cast error
        // instead of ValueError.
        const auto pair = item.cast<std::pair<std::string, std::string>>();
        group_pattern group;
        std::string problem;
        // The pair is joined back as name=pattern for parsegroup, so ("chf", "^chf") becomes
        // "chf=^chf"; an empty name is refused first with its own message.
        if (pair.first.empty() || !parsegroup(pair.first + "=" + pair.second, &group, &problem))
            throw py::value_error(pair.first.empty() ? "a group needs a name" : problem);
        // Each name is checked against the groups already accepted, so the second of two groups
        // with the same name is the one that raises.
        for (const group_pattern& other : settings.groups)
            if (other.name == group.name)
                throw py::value_error("two groups are named " + group.name);
        settings.groups.push_back(std::move(group));
    }
    // Unpaired comparison needs a reference and at least one other group; paired mode skips this
    // check, its two sides being the two tables.
    if (!paired && settings.groups.size() < 2)
        throw py::value_error("groups must name at least two groups, the reference first, such as "
                              "{\"healthy\": \"^(nsr|healthy)\", \"chf\": \"^chf\"}");
    return settings;
}

// Turns an empty optional into NaN and passes a present value through.
double number(const std::optional<double>& value)
{
    return value ? *value : nan;
}

// Builds a float64 column by applying get to each row in order, then hands the vector to numpy
// without a copy.
template <class Get>
py::array_t<double> numbers(const std::vector<comparison_row>& rows, Get get)
{
    std::vector<double> column;
    column.reserve(rows.size());
    for (const comparison_row& row : rows)
        column.push_back(get(row));
    return ownedarray(std::move(column));
}

// Text columns stay Python lists of str rather than numpy arrays.
template <class Get>
py::list texts(const std::vector<comparison_row>& rows, Get get)
{
    py::list column;
    for (const comparison_row& row : rows)
        column.append(py::str(get(row)));
    return column;
}

// Fills an int64 column in place; get must return something that converts to long long.
template <class Get>
py::array_t<long long> counts(const std::vector<comparison_row>& rows, Get get)
{
    py::array_t<long long> column(static_cast<py::ssize_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        column.mutable_data()[i] = get(rows[i]);
    return column;
}

py::dict columnsof(const std::vector<comparison_row>& rows)
{
    using R = const comparison_row&;
    py::dict c;
    c["test"] = texts(rows, [](R r) { return r.test; });
    c["group"] = texts(rows, [](R r) { return r.group; });
    c["reference"] = texts(rows, [](R r) { return r.reference; });
    c["scale_s"] = numbers(rows, [](R r) { return r.scale_s; });
    c["measure"] = texts(rows, [](R r) { return r.measure; });
    // n falls back to 0 when absent because an int64 column has no NaN; n_ref and df go into
    // float64 columns and keep NaN instead.
    c["n"] = counts(rows, [](R r) { return r.n.value_or(0); });
    c["n_ref"] = numbers(rows, [](R r) { return r.n_ref ? static_cast<double>(*r.n_ref) : nan; });
    c["median"] = numbers(rows, [](R r) { return number(r.median); });
    c["q1"] = numbers(rows, [](R r) { return number(r.q1); });
    c["q3"] = numbers(rows, [](R r) { return number(r.q3); });
    c["median_ref"] = numbers(rows, [](R r) { return number(r.median_ref); });
    c["q1_ref"] = numbers(rows, [](R r) { return number(r.q1_ref); });
    c["q3_ref"] = numbers(rows, [](R r) { return number(r.q3_ref); });
    c["n_flagged"] = counts(rows, [](R r) { return r.n_flagged; });
    c["statistic"] = numbers(rows, [](R r) { return number(r.statistic); });
    c["df"] = numbers(rows, [](R r) { return r.df ? static_cast<double>(*r.df) : nan; });
    c["p"] = numbers(rows, [](R r) { return number(r.p); });
    c["p_method"] = texts(rows, [](R r) { return r.p_method; });
    c["p_adjusted"] = numbers(rows, [](R r) { return number(r.p_adjusted); });
    c["auc"] = numbers(rows, [](R r) { return number(r.auc); });
    c["auc_low"] = numbers(rows, [](R r) { return number(r.auc_low); });
    c["auc_high"] = numbers(rows, [](R r) { return number(r.auc_high); });
    c["delta"] = numbers(rows, [](R r) { return number(r.delta); });
    c["delta_low"] = numbers(rows, [](R r) { return number(r.delta_low); });
    c["delta_high"] = numbers(rows, [](R r) { return number(r.delta_high); });
    c["shift"] = numbers(rows, [](R r) { return number(r.shift); });
    c["shift_low"] = numbers(rows, [](R r) { return number(r.shift_low); });
    c["shift_high"] = numbers(rows, [](R r) { return number(r.shift_high); });
    c["note"] = texts(rows, [](R r) { return r.note; });
    return c;
}

}  // namespace

py::tuple compare(py::list tables, py::list groups, const std::string& measure, const std::string& adjust,
                  double level, bool paired)
{
    const compare_settings settings = settingsof(groups, measure, adjust, level, paired);
    std::vector<std::pair<std::string, std::string>> texts;
    for (py::handle item : tables) {
        // Table text arrives as bytes and is copied into std::string while the GIL is held, so the
        // work below touches no Python object.
        const auto pair = item.cast<std::pair<std::string, py::bytes>>();
        texts.emplace_back(pair.first, std::string(pair.second));
    }
    // Checked before the empty case, so a single table in paired mode reports its count ("1 were
    // given") rather than "no tables to compare".
    if (paired && texts.size() != 2)
        throw py::value_error("paired compares two tables of the same recordings; " + std::to_string(texts.size()) +
                              " were given");
    if (texts.empty())
        throw py::value_error("no tables to compare");

    comparison_result result;
    try {
        // The GIL is released only inside the try block; leaving it reacquires the GIL before the
        // catch runs, so module_error is built with the GIL held.
        py::gil_scoped_release unlocked;
        if (paired) {
            measured_table first, second;
            readmeasuredtable(texts[0].first, texts[0].second, settings.measure, &first);
            readmeasuredtable(texts[1].first, texts[1].second, settings.measure, &second);
            result = comparepairs(first, second, settings);
        } else {
            measured_table cohort;
            for (const auto& [name, text] : texts)
                readmeasuredtable(name, text, settings.measure, &cohort);
            result = comparegroups(cohort, settings);
        }
    } catch (const compare_error& problem) {
        // Only compare_error is translated here; the module registers module_error as
        // velmora.Error.
        throw module_error(problem.what());
    }
    py::list notices;
    for (const std::string& notice : result.notices)
        notices.append(py::str(notice));
    // The columns dict first, then the notices as a list of str.
    return py::make_tuple(columnsof(result.rows), notices);
}

}  // namespace velmora::python
