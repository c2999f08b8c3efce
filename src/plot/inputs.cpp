/*
 * Reads the input files of one figure and sorts them by their first line: a velmora-scan header, a
 * velmora-compare header, a first line that only looks like a table (an error), or else a density
 * file. Only after every file is read are mixes of kinds rejected. read_scan_table_file reads the
 * single table that --table names and accepts nothing else.
 */
#include "plot/inputs.h"

#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

std::string read_nonempty(const std::string& path)
{
    std::string text = read_whole_file(path);
    // A file of nothing but spaces, tabs and line ends counts as empty.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw plot_error(path + " is empty");
    return text;
}

// A first line that names the first column like a table but differs from
// the header points at a table from another version or an edited one.
bool looks_like_table(const std::string& text)
{
    // Only the first column's name followed by a tab is checked, so an edited header is still
    // caught here.
    return text.starts_with("file\t");
}

plot_error header_mismatch(const std::string& path)
{
    // The message gives the expected header on a second, indented line.
    return plot_error(path + " looks like a velmora-scan table, but its first line is not the header\n  " +
                      std::string(scan_table_header));
}

}  // namespace

plot_inputs read_inputs(const std::vector<std::string>& paths)
{
    plot_inputs inputs;
    for (const std::string& path : paths) {
        const std::string text = read_nonempty(path);
        // The two exact headers are tried first, so looks_like_table only catches files that fail
        // both.
        if (starts_with_scan_header(text))
            parse_scan_table(path, text, inputs.table_rows);
        else if (starts_with_compare_header(text)) {
            parse_compare_table(path, text, inputs.comparisons, inputs.other_comparisons);
            // A flag rather than a non-empty list, since a compare table may hold only rows of
            // other tests and leave comparisons empty.
            inputs.compare_tables = true;
        }
        else if (looks_like_table(text))
            throw header_mismatch(path);
        else
            inputs.densities.push_back(parse_density_file(path, text));
    }
    // The kinds are checked after all files are read, so the order of the inputs does not change
    // which message appears.
    if (inputs.compare_tables && (!inputs.densities.empty() || !inputs.table_rows.empty()))
        throw plot_error("the inputs mix velmora-compare tables with other inputs; plot one kind at a time");
    if (!inputs.densities.empty() && !inputs.table_rows.empty())
        throw plot_error("the inputs mix density files and velmora-scan tables; plot one kind at a time "
                         "(--table FILE labels density curves with the lambdas of a table)");
    return inputs;
}

std::vector<scan_row> read_scan_table_file(const std::string& path)
{
    const std::string text = read_nonempty(path);
    // A file that looks like a table gets the header message; any other file is named as no
    // velmora-scan table at all.
    if (!starts_with_scan_header(text)) {
        if (looks_like_table(text))
            throw header_mismatch(path);
        throw plot_error("--table " + path + " is not a velmora-scan table: its first line is not the header\n  " +
                         std::string(scan_table_header));
    }
    std::vector<scan_row> rows;
    parse_scan_table(path, text, rows);
    return rows;
}

}  // namespace velmora::plot
