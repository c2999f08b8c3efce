/*
 * Range checks for the analysis options, each returning an empty string for a usable value, else a
 * message giving the allowed range and the value given. orderproblem first checks the fixed range,
 * then at each scale repeats the stages' point count and caps the order at that count less 2.
 */
#include "analysis/optionranges.h"

#include <climits>
#include <cmath>

#include "fastio/shortest.h"

namespace velmora {

std::string binsproblem(long long bins)
{
    if (bins >= least_bins && bins <= most_bins)
        return "";
    return "takes " + std::to_string(least_bins) + " to " + std::to_string(most_bins) + " bins, not " +
           std::to_string(bins);
}

std::string momentproblem(double q)
{
    // isfinite comes first so that NaN and infinities fail; q of exactly 2 lies inside the range
    // and fails here, and the message then says why.
    if (std::isfinite(q) && q >= least_moment_order && q <= most_moment_order && q != 2.0)
        return "";
    return "takes a moment order from " + shortest(least_moment_order) + " to " + shortest(most_moment_order) +
           " other than 2" + (q == 2.0 ? " (the estimator divides by q - 2)" : "") + ", not " + shortest(q);
}

std::string orderproblem(long long order, std::span<const double> scales_sec, const run_settings& settings)
{
    if (order < 0 || order > most_detrending_order)
        return "takes a detrending order from 0 (no detrending) to " + std::to_string(most_detrending_order) +
               ", not " + std::to_string(order);
    // Order 0 fits nothing, so the scales need no checking.
    if (order == 0)
        return "";
    // Each scale is clamped by setscale on a copy of the settings, so the caller's settings stay
    // as they are; the first scale too short for the order decides the message.
    for (const double scale : scales_sec) {
        run_settings at_scale = settings;
        setscale(&at_scale, scale);
        // As the stages count a scale's points, without stopping the run.
        const double points = at_scale.scale_sec / at_scale.interval_sec + 0.5;
        // Adding 0.5 before truncation rounds to the nearest point: 25 s at 0.25 s gives 100.5, so
        // 100 points, and orders up to 98 pass. Counts of 2^31 or more become LLONG_MAX and pass
        // any order.
        const long long scale_pts = (points < 2147483648.0) ? static_cast<long long>(points) : LLONG_MAX;
        // An order of scale_pts - 1 passes through every point: the
        // increments left are rounding noise, and lambda means nothing.
        if (order + 2 > scale_pts)
            return "takes at most order " + std::to_string(scale_pts < 2 ? 0 : scale_pts - 2) +
                   " here, not " + std::to_string(order) + ": a polynomial of order " + std::to_string(order) +
                   " needs more than " + std::to_string(order + 1) + " points per segment to leave anything but " +
                   "rounding noise, and the scale of " + shortest(at_scale.scale_sec) + " s has " +
                   std::to_string(scale_pts) + " at a resampling interval of " + shortest(at_scale.interval_sec) +
                   " s (take a longer scale or a shorter interval)";
    }
    return "";
}

}  // namespace velmora
