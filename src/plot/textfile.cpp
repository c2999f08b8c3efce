/*
 * Reads a file whole and cuts text into lines and fields that are string_views into the caller's
 * text, so that text must outlive them. It also prepares lines for messages and gnuplot scripts by
 * masking control characters and cutting them to 60 characters.
 */
#include "plot/textfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "plot/plot_error.h"

namespace velmora::plot {

std::string read_whole_file(const std::string& path)
{
    if (path.empty())
        throw plot_error("no file name was given: name a velmora-scan table or density file");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw plot_error("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        throw plot_error("cannot read " + path + ": " + std::strerror(errno));
    return std::move(content).str();
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // An empty text gives no lines. "a\n" gives only "a", because the loop stops once nothing is
    // left. "a\n\nb" gives "a", "", "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Only the one carriage return right before the line feed, or at the end of the text, is
        // dropped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> split_tabs(std::string_view line)
{
    return split_on(line, '\t');
}

std::vector<std::string_view> split_on(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    // Unlike split_blanks, neighbouring or edge separators give empty fields: "a\t\tb" gives three
    // fields, and an empty text gives one empty field.
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> split_blanks(std::string_view line)
{
    std::vector<std::string_view> fields;
    // Runs of blanks collapse, and leading or trailing blanks give no field, so a line of blanks
    // alone gives none.
    std::size_t start = line.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(" \t", start);
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(" \t", end == std::string_view::npos ? line.size() : end);
    }
    return fields;
}

std::string without_control_characters(std::string_view text)
{
    std::string clean(text);
    // The cast keeps bytes at or above 0x80 from counting as negative, so UTF-8 passes through
    // unchanged.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return clean;
}

std::string quote_line(std::string_view line)
{
    constexpr std::size_t shown = 60;
    std::string quoted = "'";
    quoted += without_control_characters(line.substr(0, shown));
    // A 70-character line shows its first 60 then "...'"; one of exactly 60 shows whole.
    quoted += line.size() > shown ? "...'" : "'";
    return quoted;
}

std::string base_name(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora::plot
