/*
 * Cell helpers for delimited text: trimmedcell strips blanks and one pair of surrounding double
 * quotes, and cellnumber turns what remains into a finite double. With decimal_comma set,
 * cellnumber reads a single comma as the decimal point.
 */
#include "records/lines.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora {

std::string_view trimmedcell(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Quotes go only after the blanks, so a cell written as  "851,5"  with spaces yields 851,5. A
    // lone quote character is kept, since both ends must be quotes and the size at least 2.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text.remove_prefix(1);
        text.remove_suffix(1);
    }
    return text;
}

bool cellnumber(std::string_view cell, bool decimal_comma, double* value)
{
    if (!cell.empty() && cell.front() == '+')
        cell.remove_prefix(1);
    // A second plus after the one removed, as in "++5", is refused here, because from_chars
    // accepts no leading plus.
    if (cell.empty() || cell.front() == '+')
        return false;
    // from_chars reads the shortest decimal text correctly rounded, as strtod
    // does in the C locale.
    std::string copy;
    if (decimal_comma && cell.find(',') != std::string_view::npos) {
        copy.assign(cell);
        const std::size_t comma = copy.find(',');
        // Two commas, as in "1,234,5", cannot be one decimal number, so the cell fails.
        if (copy.find(',', comma + 1) != std::string::npos)
            return false;
        copy[comma] = '.';
        cell = copy;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), parsed);
    if (error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

}  // namespace velmora
