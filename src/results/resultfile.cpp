/*
 * Opens and closes result files, turning an open, write, flush or close failure into a run stop
 * that names the path.
 */
#include "results/resultfile.h"

#include <string>

#include "numeric/runerror.h"

namespace velmora {

std::FILE* openresult(const char* path)
{
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        runstop(("No output file " + std::string(path) + "!").c_str());
    return file;
}

void closeresult(std::FILE* file, const char* path)
{
    // fclose still runs after a failed write, so the handle is released either way.
    const bool written = std::ferror(file) == 0 && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        runstop(("Cannot write output file " + std::string(path) + "!").c_str());
}

}  // namespace velmora
