/*
 * Writes a run's results: the density file, one tab-separated row per bin, and the two summary
 * lines.
 */
#include "driver/densityfile.h"

#include <cstdio>

#include "driver/resultfile.h"

namespace velmora {

void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor)
{
    std::FILE* file = openresult(dis_name);
    std::fprintf(stderr, "estimated probability density: %s \n", dis_name);
    // Bins are 1-based, 1..bin_count, and both densities share one divisor.
    for (int i = 1; i <= bin_count; i++)
        std::fprintf(file, "%lf\t%8.7lf\t%12.11lf\n", centers[i], hist[i] / density_divisor,
                     model[i] / density_divisor);
    // closeresult ends the process if any row failed to reach the file.
    closeresult(file, dis_name);
}

void printsummary(const char* input_name, double scale_sec, double incr_sd, double lambda)
{
    std::fprintf(stderr, "file=%s ; scale=%5.1lf ; SD=%7.1lf ; lmd=%4.3lf\n", input_name, scale_sec,
                 1000 * incr_sd, lambda);
    // incr_sd is printed multiplied by 1000.
    std::fprintf(stdout, "%s\t%5.1lf\t%7.1lf\t%5.4lf\n", input_name, scale_sec, 1000 * incr_sd, lambda);
}

}  // namespace velmora
