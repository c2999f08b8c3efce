#pragma once

// Taking apart the rows of the tab-separated tables the commands write.

#include <string>
#include <vector>

namespace velmora::testing {

// The tab-separated fields of a table row; a trailing tab ends in an empty field.
inline std::vector<std::string> tablefields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

// The field of a row under the column of that name in the header line; ""
// when the header has no such column.
inline std::string fieldnamed(const std::string& header, const std::string& row, const std::string& name)
{
    const std::vector<std::string> names = tablefields(header);
    const std::vector<std::string> fields = tablefields(row);
    for (std::size_t k = 0; k < names.size() && k < fields.size(); k++)
        if (names[k] == name)
            return fields[k];
    return "";
}

}  // namespace velmora::testing
