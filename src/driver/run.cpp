/*
 * Runs one analysis end to end: it parses the options, reads the intervals, warns about the data,
 * resamples them onto a grid, coarse-grains the grid into increments, writes the series file,
 * estimates lambda, bins the increments, builds the model density, writes the density file and
 * prints the summary. Each step feeds the next through the 1-based arrays it returns, so the order
 * is fixed. writeseries centres incr[1..nincr] in place, so estimatelambda and the histogram read
 * centred increments.
 */
#include "driver/run.h"

#include <cstdio>
#include <cstdlib>

#include "detrend/increments.h"
#include "driver/datawarnings.h"
#include "driver/options.h"
#include "driver/seriesfile.h"
#include "driver/summary.h"
#include "estimate/histogram.h"
#include "estimate/lambda.h"
#include "estimate/modeldensity.h"
#include "input/readseries.h"
#include "numeric/onebased.h"
#include "numeric/runerror.h"
#include "resample/resample.h"
#include "results/densityfile.h"

namespace velmora {

void runvelmora(int argc, char** argv)
{
    run_settings settings;
    run_names names;
    parseoptions(argc, argv, &settings, &names);

    const int nintervals = readseries(names.input_name.c_str());
    // A count of zero ends the run with status 1, with no further message here.
    if (nintervals == 0)
        std::exit(1);
    checkintervals(intervals, nintervals);
    printdatawarnings(intervals, nintervals);

    const resampled_series series = resample(intervals, nintervals, unitfactor(intervals[1]), settings);

    const increments incs = coarsegrain(series.grid, series.ngrid, settings);

    writeseries(names.tms_name.c_str(), series.grid, series.ngrid, series.series_mean, incs.incr, incs.nincr,
                incs.incr_mean, incs.incr_sd, settings);

    double lambda2 = 0.0;
    double lambda = 0.0;
    estimatelambda(incs.incr, incs.nincr, incs.incr_sd, settings.moment_order, &lambda2, &lambda);

    const int bin_count = settings.bin_count;
    // The bin count is checked before any of the three bin arrays is allocated.
    if (bin_count < 2)
        runerror("The number of bins must be at least 2!");
    double* centers = vector(1, bin_count);
    double* hist = vector(1, bin_count);
    double* model = vector(1, bin_count);
    // centers, hist and model each hold indices 1..bin_count.
    histdensityfast(incs.nincr, incs.incr, bin_count, centers, hist);

    double* de_table = modeldensity(centers, bin_count, lambda, model);

    writedensities(names.dis_name.c_str(), centers, hist, model, bin_count, settings.density_divisor);
    printsummary(names.input_name.c_str(), settings.scale_sec, incs.incr_sd, lambda);
    // The summary row on standard output must be flushed before the run counts as a success.
    if (std::fflush(stdout) != 0) {
        runstop("Cannot write the summary to standard output!");
    }

    // Each vector is released with the same bounds it was made with.
    release_vector(centers, 1, bin_count);
    release_vector(hist, 1, bin_count);
    release_vector(model, 1, bin_count);
    release_vector(de_table, 1, de_table_len);
    release_vector(series.grid, 1, series.ngrid);
    release_vector(incs.incr, 1, incs.nincr);
    // Status 0 is reached only after every output has been written and flushed.
    std::exit(0);
}

}  // namespace velmora
