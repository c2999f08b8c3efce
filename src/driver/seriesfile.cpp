#include "driver/seriesfile.h"

#include <cstdio>

#include "detrend/increments.h"
#include "numeric/report.h"
#include "results/resultfile.h"

namespace velmora {

void writeseries(const char* tms_name, const double* grid, int ngrid, double series_mean, double* incr, int nincr,
                 double incr_mean, double incr_sd, const run_settings& settings)
{
    std::FILE* file = openresult(tms_name);
    report("resampled and coase-grained series: %s \n", tms_name);

    centreincrements(incr, nincr, incr_mean);
    for (int k = 1; k <= ngrid; k++) {
        const double time = (k - 1) * settings.interval_sec;
        const double value = 1000 * grid[k] + series_mean;
        if (k <= nincr) {
            const double increment = (settings.series_mode < 1) ? 1000 * incr[k] : incr[k] / incr_sd;
            std::fprintf(file, "%lf\t%lf\t%lf\n", time, value, increment);
        } else {
            std::fprintf(file, "%lf\t%lf\n", time, value);
        }
    }
    closeresult(file, tms_name);
}

}  // namespace velmora
