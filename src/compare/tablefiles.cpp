/*
 * Reads a whole table file, or standard input for "-", into one string, and stops with
 * compare_error when it cannot be opened or read.
 */
#include "compare/tablefiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "compare/compare_error.h"

namespace velmora {

std::string readtablefile(const std::string& path)
{
    const bool standard_input = path == "-";
    // Standard input gets a deleter that does nothing, so it stays open; a file opened here is
    // closed by fclose.
    std::unique_ptr<FILE, int (*)(FILE*)> file(standard_input ? stdin : std::fopen(path.c_str(), "rb"),
                                               standard_input ? [](FILE*) { return 0; } : std::fclose);
    const std::string name = standard_input ? "standard input" : path;
    if (!file)
        throw compare_error("cannot read " + name + ": " + std::strerror(errno));
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    // A zero fread means end of file or failure; ferror tells which.
    if (std::ferror(file.get()))
        throw compare_error("cannot read " + name + ": " + std::strerror(errno));
    return text;
}

}  // namespace velmora
