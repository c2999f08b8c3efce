/*
 * Finds the median of a copy of the values, and from it the unit of the whole series and whether
 * its first value stands far above the rest.
 */
#include "quality/robust.h"

#include <algorithm>
#include <vector>

namespace velmora {

double median(std::span<const double> values)
{
    if (values.empty())
        return 0.0;
    std::vector<double> sorted(values.begin(), values.end());
    const std::size_t middle = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle), sorted.end());
    const double upper = sorted[middle];
    if (sorted.size() % 2 == 1)
        return upper;
    // Every element before middle is no greater than upper after nth_element, so their largest is
    // the lower middle: {4,1,3,2} gives 2 and 3, median 2.5.
    const double lower = *std::max_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle));
    return lower + (upper - lower) / 2.0;
}

double seriesunitfactor(std::span<const double> values)
{
    return (median(values) > millisecond_median_limit) ? 1000.0 : 1.0;
}

bool hasleadingoffset(std::span<const double> values, double factor)
{
    if (values.size() < 2)
        return false;
    return values[0] > factor * median(values.subspan(1));
}

}  // namespace velmora
