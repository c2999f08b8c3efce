/*
 * Opens and closes result files; any failure prints a message naming the file and exits with
 * status 1.
 */
#include "driver/resultfile.h"

#include <cstdlib>

namespace velmora {

std::FILE* openresult(const char* path)
{
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "No output file %s!\n", path);
        std::exit(1);
    }
    return file;
}

void closeresult(std::FILE* file, const char* path)
{
    // Checks the error flag and flushes before closing, so failed buffered writes are caught.
    const bool written = std::ferror(file) == 0 && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "Cannot write output file %s!\n", path);
        std::exit(1);
    }
}

}  // namespace velmora
