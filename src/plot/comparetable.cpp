/*
 * Reads a velmora-compare table into comparison_point records. The table is tab-separated text
 * whose first line names the columns. That header is split once and each column the parser needs
 * is looked up by name, so the column order does not matter, and a missing column stops the read
 * with an error that names it. Every later row must have as many fields as the header. Rows of a
 * test other than mann-whitney are only counted; the rest are parsed field by field, with "nan"
 * kept as NaN.
 */
#include "plot/comparetable.h"

#include <limits>
#include <optional>

#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// starts_with_compare_header checks only this prefix, so the first four columns must come in this
// order while any columns may follow them.
constexpr std::string_view header_start = "test\tgroup\treference\tscale_s";

// A linear search that returns the first matching index, so if a name appears twice the first one
// wins.
std::size_t column(const std::vector<std::string_view>& names, std::string_view name, const std::string& path)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    throw plot_error(path + " is a velmora-compare table without the column " + std::string(name) +
                     "; write it again with velmora-compare");
}

// A number, or NaN as the table writes a value it could not compute.
double value(std::string_view text, std::string_view name, const std::string& where)
{
    // Only the exact lowercase text "nan" becomes NaN; any other text that parse_number rejects is
    // an error quoting the field.
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    const auto number = parse_number(text);
    if (!number)
        throw plot_error(where + ": " + std::string(name) + " must be a number or nan, read " + quote_line(text));
    return *number;
}

}  // namespace

bool starts_with_compare_header(std::string_view text)
{
    return text.starts_with(header_start);
}

void parse_compare_table(const std::string& path, std::string_view text, std::vector<comparison_point>& points,
                         int& skipped)
{
    // The first line is taken as the header; front() needs the text to have at least one line.
    const std::vector<std::string_view> lines = split_lines(text);
    const std::vector<std::string_view> names = split_tabs(lines.front());
    const std::size_t test = column(names, "test", path), group = column(names, "group", path),
                      reference = column(names, "reference", path), scale = column(names, "scale_s", path),
                      p_adjusted = column(names, "p_adjusted", path);
    // effects, effect_columns and targets below share the index k (0 is auc … 5 is delta_high), so
    // adding an effect means changing all three and the count 6 together.
    const char* const effects[] = {"auc", "auc_low", "auc_high", "delta", "delta_low", "delta_high"};
    std::size_t effect_columns[6];
    for (int k = 0; k < 6; ++k)
        effect_columns[k] = column(names, effects[k], path);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Blank lines are skipped, and so is any later line identical to the header.
        if (lines[i].empty() || lines[i] == lines.front())
            continue;
        const std::string where = path + ", line " + std::to_string(i + 1);
        const std::vector<std::string_view> fields = split_tabs(lines[i]);
        if (fields.size() != names.size())
            throw plot_error(where + ": expected " + std::to_string(names.size()) + " tab-separated fields, found " +
                             std::to_string(fields.size()));
        if (fields[test] != "mann-whitney") {
            ++skipped;
            continue;
        }
        comparison_point point;
        point.group = fields[group];
        point.reference = fields[reference];
        point.scale_s = value(fields[scale], "scale_s", where);
        // Written as !(x > 0) so that zero, negatives and NaN (a scale of "nan") are all rejected.
        if (!(point.scale_s > 0))
            throw plot_error(where + ": scale_s must be a positive number, read " + quote_line(fields[scale]));
        double* const targets[] = {&point.auc, &point.auc_low, &point.auc_high,
                                   &point.delta, &point.delta_low, &point.delta_high};
        for (int k = 0; k < 6; ++k)
            *targets[k] = value(fields[effect_columns[k]], effects[k], where);
        // p_adjusted gets no range check; NaN passes through.
        point.p_adjusted = value(fields[p_adjusted], "p_adjusted", where);
        points.push_back(point);
    }
}

}  // namespace velmora::plot
