#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A velmora-scan table read back from a file, to be merged with others.
struct scan_table_file {
    std::string path;
    std::string header;             // the first line, without its line end
    std::vector<std::string> rows;  // the lines after it, without their line ends
};

// Reads the table at path. On failure returns false and says why in *problem:
// a file that cannot be read, an empty one, one that does not begin with a
// scan table's header, or one whose last line has no line end (a share
// stopped half-way).
bool readscantable(const std::string& path, scan_table_file* table, std::string* problem);

// Field `index` (from 0) of a tab-separated line; empty past its last field.
std::string_view linefield(std::string_view line, std::size_t index);

// The index of the named column in a header line, or -1.
int columnindex(std::string_view header, std::string_view name);

}  // namespace velmora
