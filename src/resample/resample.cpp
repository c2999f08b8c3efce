#include "resample/resample.h"

#include <cstdio>

#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"
#include "resample/spline.h"

namespace velmora {

namespace {

// Step and linear sampling share one forward search over the event times:
// j is the interval that holds t, and T its closing event time T_j. A grid
// time on an event takes the interval that ends there.
void sampleforward(const double* intervals, int n, double* grid, int ngrid, double interval_sec, bool linear)
{
    int j = 1;
    double T = intervals[1];
    for (int k = 1; k <= ngrid; k++) {
        const double t = (k - 1) * interval_sec;
        while (t > T) {
            // Every grid time lies before the last event; only a total time
            // that rounding put past the summed event times could get here.
            if (j + 1 >= n)
                runerror("The resampling grid runs past the last interval!");
            j++;
            T += intervals[j];
        }
        if (linear) {
            const double slope = (intervals[j + 1] - intervals[j]) / intervals[j];
            grid[k] = slope * (t - T) + intervals[j + 1];
        } else {
            grid[k] = intervals[j];
        }
    }
}

}  // namespace

double unitfactor(double first_value)
{
    return (first_value > 100) ? 1000.0 : 1.0;
}

resampled_series resample(double* intervals, int n, double unit_factor, const run_settings& settings)
{
    const double interval_sec = settings.interval_sec;

    double sum = 0.0;
    for (int i = 1; i <= n; i++)
        sum += intervals[i];
    const double total_time = (sum - intervals[n]) / unit_factor;

    // The number of grid points must be a valid int before it is truncated.
    const double points = total_time / interval_sec;
    if (!(points >= 0.0 && points < 2147483648.0))
        runerror("The number of resampling points is out of range!");
    resampled_series series;
    series.unit_factor = unit_factor;
    series.ngrid = static_cast<int>(points);
    series.grid = vector(1, series.ngrid);

    if (unit_factor > 1)
        for (int i = 1; i <= n; i++)
            intervals[i] = intervals[i] / unit_factor;

    report("number of input data: %d\n", n);
    report("total time: %lf\n", total_time);
    report("resampling interval (frequency): %lf (%lf)\n", interval_sec, 1.0 / interval_sec);

    if (settings.interp_mode < 1) {
        report("Resamping as a step function\n");
        sampleforward(intervals, n, series.grid, series.ngrid, interval_sec, false);
    } else if (settings.interp_mode == 1) {
        report("Resamping with linear interpolation.\n");
        sampleforward(intervals, n, series.grid, series.ngrid, interval_sec, true);
    } else {
        report("Resamping with cubic spline interpolation.\n");
        splineresample(intervals, n, series.grid, series.ngrid, interval_sec);
    }

    double grid_sum = 0.0;
    for (int k = 1; k <= series.ngrid; k++)
        grid_sum += series.grid[k];
    series.series_mean = grid_sum / series.ngrid;
    report("average: %lf\n", series.series_mean);
    for (int k = 1; k <= series.ngrid; k++)
        series.grid[k] -= series.series_mean;
    return series;
}

}  // namespace velmora
