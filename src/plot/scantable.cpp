#include "plot/scantable.h"

#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

constexpr std::size_t field_count = 9;
enum field { file_field = 0, scale_field = 1, lambda_field = 6, status_field = 7, message_field = 8 };

scan_row parse_row(const std::vector<std::string_view>& fields, const std::string& where)
{
    if (fields.size() < field_count)
        throw plot_error(where + ": expected " + std::to_string(field_count) + " tab-separated fields, found " +
                         std::to_string(fields.size()));
    scan_row row;
    row.where = where;
    row.file = fields[file_field];
    if (row.file.empty())
        throw plot_error(where + ": the file field is empty");
    // A message holding tabs still ends the line.
    for (std::size_t i = message_field; i < fields.size(); ++i) {
        if (i > message_field)
            row.message += '\t';
        row.message += fields[i];
    }

    const std::string_view status = fields[status_field];
    if (status != "ok" && status != "error")
        throw plot_error(where + ": status must be ok or error, read " + quote_line(status));
    row.ok = status == "ok";

    const std::string_view scale_text = fields[scale_field];
    if (!scale_text.empty() || row.ok) {
        const auto scale = parse_number(scale_text);
        if (!scale || *scale <= 0)
            throw plot_error(where + ": scale_s must be a positive number, read " + quote_line(scale_text));
        row.scale_text = scale_text;
        row.scale_s = *scale;
    }
    if (row.ok) {
        const auto lambda = parse_number(fields[lambda_field]);
        if (!lambda)
            throw plot_error(where + ": lambda must be a number on an ok row, read " +
                             quote_line(fields[lambda_field]));
        row.lambda = *lambda;
    }
    return row;
}

}  // namespace

bool starts_with_scan_header(std::string_view text)
{
    std::string_view first_line = text.substr(0, text.find('\n'));
    if (!first_line.empty() && first_line.back() == '\r')
        first_line.remove_suffix(1);
    return first_line == scan_table_header;
}

void parse_scan_table(const std::string& path, std::string_view text, std::vector<scan_row>& rows)
{
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.empty() || lines.front() != scan_table_header)
        throw plot_error(path + " does not start with the velmora-scan header line");
    std::size_t found = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i] == scan_table_header)
            continue;
        rows.push_back(parse_row(split_tabs(lines[i]), path + ", line " + std::to_string(i + 1)));
        ++found;
    }
    if (found == 0)
        throw plot_error(path + " is an empty velmora-scan table: it holds the header but no rows");
}

}  // namespace velmora::plot
