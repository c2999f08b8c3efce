/*
 * Prints a run's summary: a readable line through report and a tab-separated line on standard
 * output.
 */
#include "driver/summary.h"

#include <cstdio>

#include "numeric/report.h"

namespace velmora {

void printsummary(const char* input_name, double scale_sec, double incr_sd, double lambda)
{
    // incr_sd is shown multiplied by 1000 in both lines.
    report("file=%s ; scale=%5.1lf ; SD=%7.1lf ; lmd=%4.3lf\n", input_name, scale_sec, 1000 * incr_sd, lambda);
    std::fprintf(stdout, "%s\t%5.1lf\t%7.1lf\t%5.4lf\n", input_name, scale_sec, 1000 * incr_sd, lambda);
}

}  // namespace velmora
