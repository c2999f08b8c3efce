#pragma once

#include <cstdio>

namespace velmora {

// Opens a result file for writing, replacing any file of that name; when it
// cannot be opened, says so and ends the run with status 1 (runstop).
std::FILE* openresult(const char* path);

// Closes a result file; a failed write, flush or close (a full disk) ends
// the run with status 1 so that a truncated file is never taken as complete.
void closeresult(std::FILE* file, const char* path);

}  // namespace velmora
