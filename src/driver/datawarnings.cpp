/*
 * Turns the data checks' findings on a loaded recording into "Warning:" lines.
 */
#include "driver/datawarnings.h"

#include <span>
#include <string>

#include "numeric/report.h"
#include "quality/warnings.h"
#include "resample/resample.h"

namespace velmora {

void printdatawarnings(const double* intervals, int n)
{
    // The series is 1-based, so the view starts past intervals[0]; the unit comes from the first
    // interval alone.
    const std::span<const double> values(intervals + 1, static_cast<std::size_t>(n));
    for (const std::string& warning : intervalwarnings(values, unitfactor(intervals[1])))
        report("Warning: %s\n", warning.c_str());
}

}  // namespace velmora
