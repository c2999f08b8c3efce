/*
 * Provides the rank helpers shared by the rank tests. midranks gives each value its average rank
 * among ties. tieterm sums t^3 - t over groups of equal values for the variance corrections, and
 * sorted returns a sorted copy. midranks sorts indices rather than values so that each rank can be
 * written back at its value's place in the input.
 */
#include "stats/ranks.h"

#include <algorithm>
#include <numeric>

namespace velmora {

std::vector<double> midranks(std::span<const double> values)
{
    const std::size_t n = values.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal values end up in one group with a shared rank, so their order within the group does
    // not change the result.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(n);
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && values[order[last]] == values[order[first]])
            ++last;
        // Ranks first+1 .. last share their mean.
        const double rank = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2.0;
        for (std::size_t i = first; i < last; ++i)
            ranks[order[i]] = rank;
        first = last;
    }
    return ranks;
}

double tieterm(std::span<const double> values)
{
    const std::vector<double> ordered = sorted(values);
    double term = 0.0;
    for (std::size_t first = 0; first < ordered.size();) {
        std::size_t last = first + 1;
        while (last < ordered.size() && ordered[last] == ordered[first])
            ++last;
        const double t = static_cast<double>(last - first);
        // A lone value adds 1 - 1 = 0, a pair adds 6 and a triple adds 24.
        term += t * t * t - t;
        first = last;
    }
    return term;
}

std::vector<double> sorted(std::span<const double> values)
{
    std::vector<double> out(values.begin(), values.end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace velmora
