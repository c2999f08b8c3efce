/*
 * Reads a scan table file whole, checks that it is a complete table, and splits it into its header
 * and its row lines. linefield and columnindex then pick fields out of those tab-separated lines,
 * and readscantable itself calls columnindex to check that the header names a scale_s column. Rows
 * are kept as the text that was read, one string per line.
 */
#include "scan/tablefile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velmora {

namespace {

// Every scan table's header begins so, and names a scale_s column.
constexpr std::string_view header_start = "file\t";

}  // namespace

bool readscantable(const std::string& path, scan_table_file* table, std::string* problem)
{
    if (path.empty()) {
        *problem = "no file name was given for a table: name each share's table";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = "cannot read the table " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        *problem = "cannot read the table " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = content.str();
    if (text.empty()) {
        *problem = path + " is empty, not a velmora-scan table (did its share start?)";
        return false;
    }
    // With no line feed, find gives npos and the whole text is taken as the first line.
    const std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
    if (first_line.substr(0, header_start.size()) != header_start || columnindex(first_line, "scale_s") < 0) {
        *problem = path + " is not a velmora-scan table: its first line is not the table's header";
        return false;
    }
    // This check must come before the split: it guarantees that every find below meets a line
    // feed, so no end is npos. A blank line in the middle still becomes an empty row.
    if (text.back() != '\n') {
        *problem = path + " is cut short: its last line has no line end (was its share stopped half-way?)";
        return false;
    }

    table->path = path;
    table->rows.clear();
    std::size_t start = text.find('\n');
    table->header = text.substr(0, start);
    // A table with a header and nothing else yields zero rows.
    for (start++; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        table->rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

std::string_view linefield(std::string_view line, std::size_t index)
{
    std::size_t start = 0;
    // Each pass skips one tab, and a line with fewer than index tabs has no such field. Example:
    // linefield("a\tb\tc", 1) stops with start at 2 and returns "b".
    for (std::size_t i = 0; i < index; i++) {
        start = line.find('\t', start);
        if (start == std::string_view::npos)
            return {};
        start++;
    }
    // For the last field find gives npos, and substr takes the rest of the line.
    return line.substr(start, line.find('\t', start) - start);
}

int columnindex(std::string_view header, std::string_view name)
{
    for (std::size_t i = 0, start = 0;; i++) {
        const std::size_t tab = header.find('\t', start);
        // The name is compared before the npos check so that the last column, which has no tab
        // after it, is still found. Names must match whole, so "scale" does not match "scale_s".
        if (header.substr(start, tab - start) == name)
            return static_cast<int>(i);
        if (tab == std::string_view::npos)
            return -1;
        start = tab + 1;
    }
}

}  // namespace velmora
