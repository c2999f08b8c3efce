// The delimited format: a header row, then rows of cells split on a comma, a
// semicolon or a tab; one column holds the intervals.
#include <algorithm>
#include <cctype>
#include <limits>

#include "records/formats.h"
#include "records/lines.h"
#include "records/textfile.h"

namespace velmora {

namespace {

// The cells of a row: views into the line.
void splitcells(std::string_view line, char delimiter, std::vector<std::string_view>* cells)
{
    cells->clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(delimiter, start);
        if (end == std::string_view::npos) {
            cells->push_back(trimmedcell(line.substr(start)));
            return;
        }
        cells->push_back(trimmedcell(line.substr(start, end - start)));
        start = end + 1;
    }
}

// Tab, else semicolon, else comma: the first that the header row holds. A
// header without any names a single column: its cells are never split, so
// that a decimal comma ("0,812") stays one number instead of two cells.
constexpr char one_column = '\0';
char detectdelimiter(std::string_view header)
{
    if (header.find('\t') != std::string_view::npos)
        return '\t';
    if (header.find(';') != std::string_view::npos)
        return ';';
    if (header.find(',') != std::string_view::npos)
        return ',';
    return one_column;
}

std::string columnlist(const std::vector<std::string>& names, const std::vector<bool>& numeric)
{
    std::string list;
    for (std::size_t c = 0; c < names.size(); c++)
        list += (c == 0 ? "" : ", ") + std::to_string(c + 1) + " '" + names[c] + "'" +
                (numeric[c] ? " (numbers)" : "");
    return list;
}

// The unit a column's name gives: "[ms]", "(ms)", "_ms", " ms" at its end
// (and the same with s); automatic when it gives none.
record_unit unitinname(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto says = [&name](const char* unit) {
        const std::string u(unit);
        return name.find("[" + u + "]") != std::string::npos || name.find("(" + u + ")") != std::string::npos ||
               name.ends_with("_" + u) || name.ends_with(" " + u);
    };
    if (says("ms"))
        return record_unit::milliseconds;
    if (says("s"))
        return record_unit::seconds;
    return record_unit::automatic;
}

}  // namespace

recording_data readdelimited(const std::string& text, const std::string& path, const read_request& request)
{
    recording_data data;
    data.format = record_format::delimited;
    line_walker lines(text);
    std::string_view header;
    while (lines.next(&header) && trimmedcell(header).empty()) {
    }
    if (trimmedcell(header).empty())
        throw record_error("No data was read! " + path + " holds no header row.");
    const std::size_t header_row = lines.number();
    const char delimiter = detectdelimiter(header);
    const bool decimal_comma = delimiter != ',';

    std::vector<std::string_view> cells;
    splitcells(header, delimiter, &cells);
    std::vector<std::string> names(cells.begin(), cells.end());

    // Which columns hold numbers, judged on the first rows.
    std::vector<bool> numeric(names.size(), false);
    {
        std::vector<int> numbers(names.size(), 0), others(names.size(), 0);
        line_walker sample(text);
        std::string_view line;
        int rows = 0;
        while (sample.next(&line) && rows < 20) {
            if (sample.number() <= header_row || trimmedcell(line).empty())
                continue;
            rows++;
            splitcells(line, delimiter, &cells);
            for (std::size_t c = 0; c < names.size() && c < cells.size(); c++) {
                double value = 0.0;
                if (cellnumber(cells[c], decimal_comma, &value))
                    numbers[c]++;
                else if (!cells[c].empty())
                    others[c]++;
            }
        }
        for (std::size_t c = 0; c < names.size(); c++)
            numeric[c] = numbers[c] > 0 && numbers[c] > others[c];
    }

    std::size_t column = names.size();
    if (!request.column.empty()) {
        const auto named = std::find(names.begin(), names.end(), request.column);
        if (named != names.end()) {
            column = static_cast<std::size_t>(named - names.begin());
        } else if (request.column.find_first_not_of("0123456789") == std::string::npos && request.column.size() < 9) {
            const std::size_t number = std::stoul(request.column);
            if (number >= 1 && number <= names.size())
                column = number - 1;
        }
        if (column == names.size())
            throw record_error(path + " has no column " + quotedtoken(request.column) + "; its columns are " +
                               columnlist(names, numeric) + ".");
    } else {
        if (std::count(numeric.begin(), numeric.end(), true) != 1)
            throw record_error(path + ": name the column of intervals with --column NAME or --column N; its columns are " +
                               columnlist(names, numeric) + ".");
        column = static_cast<std::size_t>(std::find(numeric.begin(), numeric.end(), true) - numeric.begin());
    }

    const std::size_t rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    data.values.reserve(rows);
    data.origins.reserve(rows);
    std::string_view line;
    while (lines.next(&line)) {
        if (trimmedcell(line).empty())
            continue;
        splitcells(line, delimiter, &cells);
        const std::string_view cell = column < cells.size() ? cells[column] : std::string_view();
        double value = 0.0;
        if (cellnumber(cell, decimal_comma, &value)) {
            if (value < 0.0)
                throw record_error(path + " row " + std::to_string(lines.number()) + ": the interval " +
                                   quotedtoken(std::string(cell)) + " is negative.");
            data.values.push_back(value);
            data.origins.push_back({lines.number(), -1.0});
        } else {
            dropped_interval dropped;
            dropped.origin.row = lines.number();
            dropped.value = std::numeric_limits<double>::quiet_NaN();
            dropped.text = std::string(cell);
            dropped.reason = cell.empty() ? "empty" : "not a number";
            data.dropped.push_back(std::move(dropped));
        }
    }
    if (data.values.empty())
        throw record_error("No data was read! Column '" + names[column] + "' of " + path + " holds no number.");

    record_unit unit = request.unit;
    if (unit == record_unit::automatic) {
        unit = unitinname(names[column]);
        if (unit != record_unit::automatic)
            data.notes.push_back(std::string("unit: ") + (unit == record_unit::milliseconds ? "milliseconds" : "seconds") +
                                 ", as the column's name says.");
    }
    const double divisor = unitdivisor(unit, data.values, path, &data);
    for (double& value : data.values)
        value /= divisor;
    data.notes.insert(data.notes.begin(), "column " + std::to_string(column + 1) + " '" + names[column] + "', " +
                                              (delimiter == one_column ? std::string("the only column")
                                               : delimiter == '\t'    ? std::string("cells split on tabs")
                                                                       : std::string("cells split on '") + delimiter + "'") +
                                              (decimal_comma ? ", decimal commas accepted." : "."));
    return data;
}

}  // namespace velmora
