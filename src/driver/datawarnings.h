#pragma once

namespace velmora {

// Reports, as "Warning: ..." lines, every problem the data
// checks see in intervals[1..n] as the unit rule reads them; prints nothing
// for a clean recording.
void printdatawarnings(const double* intervals, int n);

}  // namespace velmora
