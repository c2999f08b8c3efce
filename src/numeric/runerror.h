#pragma once

namespace velmora {

// Ends the run on a fatal condition: a three-line report on standard error,
// then exit status 1 through the normal exit path, so that open files are
// flushed and closed.
[[noreturn]] void runerror(const char* message);

}  // namespace velmora
