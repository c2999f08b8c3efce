#include "results/densityfile.h"

#include <cstdio>

#include "numeric/report.h"
#include "results/resultfile.h"

namespace velmora {

void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor)
{
    std::FILE* file = openresult(dis_name);
    report("estimated probability density: %s \n", dis_name);
    for (int i = 1; i <= bin_count; i++)
        std::fprintf(file, "%lf\t%8.7lf\t%12.11lf\n", centers[i], hist[i] / density_divisor,
                     model[i] / density_divisor);
    closeresult(file, dis_name);
}

}  // namespace velmora
