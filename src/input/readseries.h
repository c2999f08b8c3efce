#pragma once

namespace velmora {

// The values of the input file, intervals[1..count]; set by readseries and
// kept until the process ends. Each thread has its own, so that analyses can
// run side by side; a command that reads many files releases each with
// release_vector(intervals, 1, count).
extern thread_local double* intervals;

// The name the program was started under, for the reader's messages; the
// driver sets it before reading.
extern const char* program_name;

// Reads every white-space separated number of the file at path into
// intervals[1..count] and returns count; returns 0, after a message, when the
// file cannot be opened or holds no number. Reading stops at the first token
// that is not a number.
int readseries(const char* path);

// Stops the run at the first value that is negative or not finite: such a
// value cannot be the length of an interval.
void checkintervals(const double* values, int n);

}  // namespace velmora
