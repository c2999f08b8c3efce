/*
 * Reads velmora-scan tables, which are tab-separated. The header names the columns: file must come
 * first, and scale_s, lambda, status and message are required. message must be last or come just
 * before settings, and paired columns must appear together. Each later line that is not blank and
 * does not repeat the header becomes a scan_row, appended to the caller's vector. Bad input throws
 * plot_error naming the path and the line. starts_with_scan_header applies the same header test to
 * a text's first line alone.
 */
#include "plot/scantable.h"

#include <optional>

#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// Where each column the figures use stands in a table's lines.
struct column_places {
    // file is always field 0. count is the number of header names, which is the fewest fields a
    // row may have.
    std::size_t file = 0, scale = 0, lambda = 0, status = 0, message = 0;
    std::optional<std::size_t> window_start, window_end, clock_start;
    std::size_t count = 0;
    std::optional<std::size_t> surr_mean, surr_sd;  // a table with surrogates
};

// If a name appears twice, the first place wins.
std::optional<std::size_t> place_of(const std::vector<std::string_view>& names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return std::nullopt;
}

std::optional<column_places> columns_of(std::string_view header)
{
    const std::vector<std::string_view> names = split_tabs(header);
    const auto scale = place_of(names, "scale_s");
    const auto lambda = place_of(names, "lambda");
    const auto status = place_of(names, "status");
    const auto message = place_of(names, "message");
    // Only the settings column may follow message.
    const bool message_last = message && (*message == names.size() - 1 ||
                                          (*message == names.size() - 2 && names.back() == "settings"));
    // Rejecting the header here makes the whole text count as no scan table, rather than failing
    // on a single row.
    if (names.empty() || names.front() != "file" || !scale || !lambda || !status || !message_last)
        return std::nullopt;
    const column_places places{0, *scale, *lambda, *status, *message, place_of(names, "window_start_s"),
                               place_of(names, "window_end_s"), place_of(names, "clock_start"), names.size(),
                               place_of(names, "surr_mean"), place_of(names, "surr_sd")};
    // Window bounds and surrogate columns come only in pairs, so later code can read the second of
    // a pair once the first is present.
    if (places.window_start.has_value() != places.window_end.has_value())
        return std::nullopt;
    if (places.surr_mean.has_value() != places.surr_sd.has_value())
        return std::nullopt;
    return places;
}

std::string_view first_line_of(std::string_view text)
{
    // A trailing carriage return is dropped, so a header with CRLF line endings still matches.
    std::string_view first_line = text.substr(0, text.find('\n'));
    if (!first_line.empty() && first_line.back() == '\r')
        first_line.remove_suffix(1);
    return first_line;
}

double window_bound(std::string_view text, const char* name, const std::string& where)
{
    const auto value = parse_number(text);
    if (!value)
        throw plot_error(where + ": " + name + " must be a number on an ok row, read " + quote_line(text));
    return *value;
}

scan_row parse_row(const std::vector<std::string_view>& fields, const column_places& columns, const std::string& where)
{
    // Extra fields are allowed, because tabs inside a message split it into more fields.
    if (fields.size() < columns.count)
        throw plot_error(where + ": expected " + std::to_string(columns.count) + " tab-separated fields, found " +
                         std::to_string(fields.size()));
    scan_row row;
    row.where = where;
    row.file = fields[columns.file];
    if (row.file.empty())
        throw plot_error(where + ": the file field is empty");
    // A message holding tabs still ends the line, or comes before settings.
    const std::size_t message_end = columns.message + 1 == columns.count ? fields.size()
                                                                         : fields.size() - (columns.count - columns.message - 1);
    for (std::size_t i = columns.message; i < message_end; ++i) {
        if (i > columns.message)
            row.message += '\t';
        row.message += fields[i];
    }

    const std::string_view status = fields[columns.status];
    if (status != "ok" && status != "error")
        throw plot_error(where + ": status must be ok or error, read " + quote_line(status));
    row.ok = status == "ok";

    const std::string_view scale_text = fields[columns.scale];
    // An error row may leave scale_s empty. Any scale_s that is present, and every ok row's
    // scale_s, must be above 0.
    if (!scale_text.empty() || row.ok) {
        const auto scale = parse_number(scale_text);
        if (!scale || *scale <= 0)
            throw plot_error(where + ": scale_s must be a positive number, read " + quote_line(scale_text));
        row.scale_text = scale_text;
        row.scale_s = *scale;
    }
    if (row.ok) {
        const auto lambda = parse_number(fields[columns.lambda]);
        if (!lambda)
            throw plot_error(where + ": lambda must be a number on an ok row, read " +
                             quote_line(fields[columns.lambda]));
        row.lambda = *lambda;
        // Surrogates are read only on ok rows whose surr_mean is not empty. An empty surr_sd then
        // counts as 0.
        if (columns.surr_mean && !fields[*columns.surr_mean].empty()) {
            const auto mean = parse_number(fields[*columns.surr_mean]);
            if (!mean)
                throw plot_error(where + ": surr_mean must be a number or empty, read " +
                                 quote_line(fields[*columns.surr_mean]));
            std::optional<double> sd = 0.0;
            if (!fields[*columns.surr_sd].empty())
                sd = parse_number(fields[*columns.surr_sd]);
            if (!sd || *sd < 0)
                throw plot_error(where + ": surr_sd must be a number of at least 0 or empty, read " +
                                 quote_line(fields[*columns.surr_sd]));
            row.has_surrogates = true;
            row.surr_mean = *mean;
            row.surr_sd = *sd;
        }
    }
    // Windows are read on every ok row, but on an error row only when window_start_s is filled.
    // Once read, both bounds must be numbers. clock_start is kept as text and may be empty.
    if (columns.window_start && (row.ok || !fields[*columns.window_start].empty())) {
        row.has_window = true;
        row.window_start_s = window_bound(fields[*columns.window_start], "window_start_s", where);
        row.window_end_s = window_bound(fields[*columns.window_end], "window_end_s", where);
        if (columns.clock_start)
            row.clock_start = fields[*columns.clock_start];
    }
    return row;
}

}  // namespace

bool starts_with_scan_header(std::string_view text)
{
    return columns_of(first_line_of(text)).has_value();
}

void parse_scan_table(const std::string& path, std::string_view text, std::vector<scan_row>& rows)
{
    const std::vector<std::string_view> lines = split_lines(text);
    // An empty text has no header line and fails the same way as a wrong header.
    const std::optional<column_places> columns = lines.empty() ? std::nullopt : columns_of(lines.front());
    if (!columns)
        throw plot_error(path + " does not start with the velmora-scan header line");
    // found counts only this file's rows, because rows may already hold rows from earlier tables.
    std::size_t found = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A line equal to the header is skipped, so tables appended one after another read as one.
        if (lines[i].empty() || lines[i] == lines.front())
            continue;
        // i is zero-based, so the message reports i+1 to match the file's own line numbering.
        rows.push_back(parse_row(split_tabs(lines[i]), *columns, path + ", line " + std::to_string(i + 1)));
        ++found;
    }
    // A table with only a header, or only blank lines after it, is an error and not an empty
    // result.
    if (found == 0)
        throw plot_error(path + " is an empty velmora-scan table: it holds the header but no rows");
}

}  // namespace velmora::plot
