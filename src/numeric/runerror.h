#pragma once

namespace velmora {

// Ends the run on a fatal condition: a three-line report on standard error,
// then exit status 1 through the normal exit path, so that open files are
// flushed and closed. Inside a failure_scope it throws run_failure with the
// message instead, and prints nothing.
[[noreturn]] void runerror(const char* message);

// Ends the run after a failure that is reported as the one line message (a
// result file that cannot be opened or written): the line on standard error,
// then exit status 1. Inside a failure_scope the line is reported (so a
// report_capture keeps it) and run_failure carries the message.
[[noreturn]] void runstop(const char* message);

}  // namespace velmora
