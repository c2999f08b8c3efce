// The delimited format: a header row, then rows of cells split on a comma, a
// semicolon or a tab; one column holds the intervals.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "records/formats.h"
#include "records/lines.h"
#include "records/textfile.h"

namespace velmora {

namespace {

// A cell of a row: its text (a view into the line, without blanks around it
// or the double quotes it may stand in) and whether it stood in quotes.
struct cell {
    std::string_view text;
    bool quoted = false;
};

bool isblank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the quoted cell opening at line[open] ends: the index of its closing
// quote ("" inside stands for a quote); npos when it is never closed.
std::size_t closingquote(std::string_view line, std::size_t open)
{
    for (std::size_t at = open + 1; at < line.size(); at++) {
        if (line[at] != '"')
            continue;
        if (at + 1 < line.size() && line[at + 1] == '"') {
            at++;
            continue;
        }
        return at;
    }
    return std::string_view::npos;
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

// The cells of a row. A cell in double quotes may hold the delimiter
// ("851,5" between commas); a quote that is not closed, or text after the
// closing quote, leaves the cell as written.
void splitcells(std::string_view line, char delimiter, std::vector<cell>* cells)
{
    cells->clear();
    if (delimiter == one_column) {
        cells->push_back({trimmedcell(line), false});
        return;
    }
    std::size_t at = 0;
    for (;;) {
        std::size_t open = at;
        while (open < line.size() && line[open] != delimiter && isblank(line[open]))
            open++;
        if (open < line.size() && line[open] == '"') {
            const std::size_t close = closingquote(line, open);
            if (close != std::string_view::npos) {
                std::size_t after = close + 1;
                while (after < line.size() && line[after] != delimiter && isblank(line[after]))
                    after++;
                if (after == line.size() || line[after] == delimiter) {
                    cells->push_back({line.substr(open + 1, close - open - 1), true});
                    if (after == line.size())
                        return;
                    at = after + 1;
                    continue;
                }
            }
        }
        const std::size_t end = line.find(delimiter, at);
        cells->push_back({trimmedcell(line.substr(at, end == std::string_view::npos ? end : end - at)), false});
        if (end == std::string_view::npos)
            return;
        at = end + 1;
    }
}

std::string delimitername(char delimiter)
{
    return delimiter == one_column ? std::string("the only column")
           : delimiter == '\t'     ? std::string("cells split on tabs")
                                   : std::string("cells split on '") + delimiter + "'";
}

// What the whole file says of a column.
struct column_kind {
    std::size_t numbers = 0;  // cells holding a number
    std::size_t others = 0;   // cells holding something else
    bool index = true;        // so far every row a whole number, one more than the row before
    double last = 0.0;

    void add(bool is_number, double value)
    {
        if (!is_number) {
            index = false;
            return;
        }
        if (numbers > 0 ? value != last + 1.0 : value != std::floor(value))
            index = false;
        last = value;
        numbers++;
    }
    bool numeric() const { return numbers > 0 && numbers > others; }
    // A count of rows, never intervals.
    bool isindex(std::size_t rows) const { return index && numbers >= 2 && numbers == rows; }
};

std::string columnlist(const std::vector<std::string>& names, const std::vector<column_kind>& kinds, std::size_t rows)
{
    std::string list;
    for (std::size_t c = 0; c < names.size(); c++)
        list += (c == 0 ? "" : ", ") + std::to_string(c + 1) + " '" + names[c] + "'" +
                (kinds[c].isindex(rows) ? " (an index)" : kinds[c].numeric() ? " (numbers)" : "");
    return list;
}

// Whether a column's name says it holds intervals: "interval" anywhere, or
// a word rr, rri, ibi, nn or nni ("rr_ms", "RR-interval [ms]", "IBI (s)").
bool namesintervals(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("interval") != std::string::npos)
        return true;
    std::size_t at = 0;
    while (at < name.size()) {
        while (at < name.size() && !std::isalpha(static_cast<unsigned char>(name[at])))
            at++;
        std::size_t end = at;
        while (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end])))
            end++;
        const std::string word = name.substr(at, end - at);
        for (const char* interval_word : {"rr", "rri", "ibi", "nn", "nni"})
            if (word == interval_word)
                return true;
        at = end;
    }
    return false;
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

    std::vector<cell> cells;
    splitcells(header, delimiter, &cells);
    std::vector<std::string> names;
    for (const cell& name : cells)
        names.emplace_back(name.text);
    auto number = [decimal_comma](const cell& c, double* value) {
        return cellnumber(c.text, decimal_comma || c.quoted, value);
    };

    // What each column holds, judged on every row; a row with more cells
    // than the header is misread somewhere, so it is an error.
    std::vector<column_kind> kinds(names.size());
    std::size_t data_rows = 0;
    {
        line_walker rows(text);
        std::string_view line;
        while (rows.next(&line)) {
            if (rows.number() <= header_row || trimmedcell(line).empty())
                continue;
            data_rows++;
            splitcells(line, delimiter, &cells);
            for (std::size_t c = names.size(); c < cells.size(); c++) {
                if (!cells[c].text.empty())
                    throw record_error(path + " row " + std::to_string(rows.number()) + " holds " +
                                       std::to_string(cells.size()) + " cells under a header of " +
                                       std::to_string(names.size()) + " (" + delimitername(delimiter) +
                                       "). A decimal comma? Separate the cells with semicolons, or put a cell "
                                       "that holds a comma in double quotes (\"851,5\").");
            }
            for (std::size_t c = 0; c < names.size(); c++) {
                double value = 0.0;
                const bool is_number = c < cells.size() && number(cells[c], &value);
                kinds[c].add(is_number, value);
                if (!is_number && c < cells.size() && !cells[c].text.empty())
                    kinds[c].others++;
            }
        }
    }

    std::size_t column = names.size();
    std::string chosen_by;
    if (!request.column.empty()) {
        const auto named = std::find(names.begin(), names.end(), request.column);
        if (named != names.end()) {
            column = static_cast<std::size_t>(named - names.begin());
        } else if (request.column.find_first_not_of("0123456789") == std::string::npos && request.column.size() < 9) {
            const std::size_t wanted = std::stoul(request.column);
            if (wanted >= 1 && wanted <= names.size())
                column = wanted - 1;
        }
        if (column == names.size())
            throw record_error(path + " has no column " + quotedtoken(request.column) + "; its columns are " +
                               columnlist(names, kinds, data_rows) + ".");
    } else {
        // The columns of numbers that are no index; when several, the one
        // whose name says intervals.
        std::vector<std::size_t> candidates, named;
        for (std::size_t c = 0; c < names.size(); c++) {
            if (kinds[c].numeric() && !kinds[c].isindex(data_rows)) {
                candidates.push_back(c);
                if (namesintervals(names[c]))
                    named.push_back(c);
            }
        }
        if (candidates.size() == 1) {
            column = candidates.front();
        } else if (named.size() == 1) {
            column = named.front();
            chosen_by = " (its name says intervals; " + std::to_string(candidates.size()) + " columns hold numbers)";
        } else {
            const std::string why = candidates.empty() ? "no column holds intervals"
                                                       : std::to_string(candidates.size()) + " columns hold numbers";
            throw record_error(path + ": name the column of intervals with --column NAME or --column N (" + why +
                               "); its columns are " + columnlist(names, kinds, data_rows) + ".");
        }
    }

    const std::size_t rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    data.values.reserve(rows);
    data.origins.reserve(rows);
    std::string_view line;
    while (lines.next(&line)) {
        if (trimmedcell(line).empty())
            continue;
        splitcells(line, delimiter, &cells);
        const cell found = column < cells.size() ? cells[column] : cell{};
        double value = 0.0;
        if (number(found, &value)) {
            if (value < 0.0)
                throw record_error(path + " row " + std::to_string(lines.number()) + ": the interval " +
                                   quotedtoken(std::string(found.text)) + " is negative.");
            data.values.push_back(value);
            data.origins.push_back({lines.number(), -1.0});
        } else {
            dropped_interval dropped;
            dropped.origin.row = lines.number();
            dropped.value = std::numeric_limits<double>::quiet_NaN();
            dropped.text = std::string(found.text);
            dropped.reason = found.text.empty() ? "empty" : "not a number";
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
    data.notes.insert(data.notes.begin(), "column " + std::to_string(column + 1) + " '" + names[column] + "'" +
                                              chosen_by + ", " + delimitername(delimiter) +
                                              (decimal_comma ? ", decimal commas accepted." : "."));
    return data;
}

}  // namespace velmora
