/*
 * Computes quantiles and medians of values the caller has already sorted in increasing order.
 * Neither function sorts the values or checks their order.
 */
#include "stats/quantiles.h"

#include <cmath>
#include <limits>

namespace velmora {

double quantileofsorted(std::span<const double> ordered, double p)
{
    if (ordered.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // p must lie in [0, 1] so that lo and hi stay inside the values. Example: {1, 2, 4, 8} at p
    // 0.5 gives index 1.5, lo 1, hi 2 and h 0.5, which returns 3.
    const double index = static_cast<double>(ordered.size() - 1) * p;
    const auto lo = static_cast<std::size_t>(std::floor(index));
    const auto hi = static_cast<std::size_t>(std::ceil(index));
    const double h = index - static_cast<double>(lo);
    // Equal neighbours are returned as they are, with no rounding from the blend.
    if (h == 0.0 || ordered[hi] == ordered[lo])
        return ordered[lo];
    return (1.0 - h) * ordered[lo] + h * ordered[hi];
}

double medianofsorted(std::span<const double> ordered)
{
    const std::size_t n = ordered.size();
    if (n == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (n % 2 == 1)
        return ordered[n / 2];
    return (ordered[n / 2 - 1] + ordered[n / 2]) / 2.0;
}

}  // namespace velmora
