/*
 * Turns a resampled grid into coarse-grained increments at one scale. The scale becomes a point
 * count, the moving sums are copied or computed, detrended segment by segment when asked, and then
 * reduced to their mean and population deviation.
 */
#include "detrend/increments.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "detrend/segments.h"
#include "detrend/segmentsfast.h"
#include "detrend/windowsums.h"
#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"

namespace velmora {

int scalepoints(double scale_sec, double interval_sec)
{
    // Adding 0.5 before truncation rounds to nearest: 1.0 s over 0.25 s gives 4.5, which truncates
    // to 4.
    const double points = scale_sec / interval_sec + 0.5;
    if (std::isnan(points))
        runerror("The scale is not a number!");
    // The negated test also catches an infinite ratio, as a zero interval gives.
    if (!(points < 2147483648.0))
        runerror("The scale is too long for the resampling interval!");
    return static_cast<int>(points);
}

void movingsums(const double* grid, int scale_pts, double* incr, int nincr)
{
    // The sums are independent, so a tile of them is accumulated together,
    // term by term: each sum still adds its own values in ascending order,
    // and the inner loop over the tile vectorises.
    constexpr int tile = 512;
    // With nincr 1000 the tiles are 1..512 and 513..1000.
    for (int first = 1; first <= nincr; first += tile) {
        const int last = (nincr - first < tile) ? nincr : first + tile - 1;
        for (int w = first; w <= last; w++)
            incr[w] = 0.0;
        // Each sum still adds grid[w], grid[w+1] and so on in that order, so results match summing
        // each window alone; grid must hold indices 1..nincr+scale_pts-1.
        for (int i = 0; i < scale_pts; i++)
            for (int w = first; w <= last; w++)
                incr[w] += grid[w + i];
    }
}

void centreincrements(double* incr, int nincr, double incr_mean)
{
    for (int k = 1; k <= nincr; k++)
        incr[k] = incr[k] - incr_mean;
}

increments coarsegrain(const double* grid, int ngrid, const run_settings& settings, const double* window_sums)
{
    increments result;
    const bool detrending = settings.poly_terms >= 2;

    const int scale_pts = scalepoints(settings.scale_sec, settings.interval_sec);
    result.scale_pts = scale_pts;
    report("scale: %5.5lf (%ld pt)\n", settings.scale_sec, static_cast<long>(scale_pts));
    if (scale_pts < 1)
        runerror("The scale is too short for the resampling interval!");

    if (detrending)
        checkdetrendlength(ngrid, scale_pts);
    // A whole number of segments, one fewer than fit: ngrid 1000 at 30 points holds 33, so nincr
    // is 32 * 30 = 960, and the last window ends at index 989.
    const int nincr = scale_pts * (ngrid / scale_pts - 1);
    if (nincr < 1)
        runerror("The data length is not enough!\n");
    result.nincr = nincr;
    result.incr = vector(1, nincr);

    if (detrending)
        announcedetrend(settings.poly_terms);
    else
        report("WITHOUT detrending\n");

    if (window_sums != nullptr)
        std::memcpy(result.incr + 1, window_sums + 1, static_cast<std::size_t>(nincr) * sizeof(double));
    else
        movingsumsfast(grid, scale_pts, result.incr, nincr);
    if (detrending)
        detrendsegmentsfast(result.incr, nincr, scale_pts, settings.poly_terms, settings.fit_method);

    double sum = 0.0;
    for (int i = 1; i <= nincr; i++)
        sum += result.incr[i];
    result.incr_mean = sum / nincr;

    double squares = 0.0;
    for (int i = 1; i <= nincr; i++)
        squares += (result.incr[i] - result.incr_mean) * (result.incr[i] - result.incr_mean);
    // Divides by nincr, giving the population deviation.
    result.incr_sd = std::sqrt(squares / nincr);
    report("sd: %lf \n", result.incr_sd);
    return result;
}

}  // namespace velmora
