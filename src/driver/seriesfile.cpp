/*
 * Builds the series file: each grid point becomes a row of time and restored value, plus the
 * increment while increments last. writeseries centres the increments, then writerows formats the
 * rows into text buffers with formatseriesrow on the engine's threads and writes them out.
 * printseriesrow prints the same row with fprintf. rowvalues is the one place where the columns
 * are derived, so the two forms cannot disagree.
 */
#include "driver/seriesfile.h"

#include "detrend/increments.h"
#include "fastio/fixedformat.h"
#include "fastio/resultwriter.h"
#include "fastio/rowwriter.h"
#include "numeric/enginethreads.h"
#include "numeric/report.h"
#include "results/resultfile.h"

namespace velmora {

namespace {

// The columns of row k: its time, its value and, where there is one, its
// increment.
struct series_row {
    double time;
    double value;
    bool has_increment;
    double increment;
};

series_row rowvalues(const series_columns& c, int k)
{
    series_row row;
    // Row 1 is time 0; with interval_sec 0.25, row 5 is at 1.0 s.
    row.time = (k - 1) * c.interval_sec;
    // The grid value is multiplied by 1000 and series_mean is added back.
    row.value = 1000 * c.grid[k] + c.series_mean;
    row.has_increment = k <= c.nincr;
    // Rows past nincr carry no increment. Mode 0 writes the increment multiplied by 1000; any mode
    // of 1 or more divides it by incr_sd.
    row.increment = !row.has_increment ? 0.0 : (c.series_mode < 1) ? 1000 * c.incr[k] : c.incr[k] / c.incr_sd;
    return row;
}

}  // namespace

std::size_t seriesrowroom()
{
    // Room for three six-decimal numbers plus two tabs and a newline.
    return 3 * fixedroom(6) + 3;
}

char* formatseriesrow(char* out, const series_columns& columns, int k)
{
    const series_row row = rowvalues(columns, k);
    out = formatfixed(out, row.time, 6);
    *out++ = '\t';
    out = formatfixed(out, row.value, 6);
    if (row.has_increment) {
        *out++ = '\t';
        out = formatfixed(out, row.increment, 6);
    }
    *out++ = '\n';
    return out;
}

void printseriesrow(std::FILE* file, const series_columns& columns, int k)
{
    const series_row row = rowvalues(columns, k);
    if (row.has_increment)
        std::fprintf(file, "%lf\t%lf\t%lf\n", row.time, row.value, row.increment);
    else
        std::fprintf(file, "%lf\t%lf\n", row.time, row.value);
}

void writeseries(const char* tms_name, const double* grid, int ngrid, double series_mean, double* incr, int nincr,
                 double incr_mean, double incr_sd, const run_settings& settings)
{
    std::FILE* file = openresult(tms_name);
    report("resampled and coase-grained series: %s \n", tms_name);

    // Centring comes before the columns are taken, so every row sees centred increments.
    centreincrements(incr, nincr, incr_mean);
    const series_columns columns = {grid, series_mean, incr, nincr, incr_sd, settings.interval_sec, settings.series_mode};
    {
        resultwriter out(file);
        writerows(out, ngrid, seriesrowroom(), enginethreads(), [&](long long row, char* text) {
            // writerows counts rows from 0, while grid rows are 1-based.
            return formatseriesrow(text, columns, static_cast<int>(row + 1));
        });
    }
    closeresult(file, tms_name);
}

}  // namespace velmora
