/*
 * Pools all groups, ranks the pooled values with midranks, and walks the ranks back group by group
 * in the same order to form the rank sums that H needs. The pool's tie term divides H, and p is
 * the chi-squared upper tail.
 */
#include "stats/kruskalwallis.h"

#include <limits>

#include <boost/math/distributions/chi_squared.hpp>

#include "stats/ranks.h"

namespace velmora {

kruskal_wallis kruskalwallis(const std::vector<std::span<const double>>& groups)
{
    std::vector<double> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    const std::vector<double> ranks = midranks(all);
    const double n = static_cast<double>(all.size());
    double sum = 0.0;
    std::size_t next = 0;
    for (const auto& group : groups) {
        double ranksum = 0.0;
        for (std::size_t i = 0; i < group.size(); ++i)
            ranksum += ranks[next++];
        sum += ranksum * ranksum / static_cast<double>(group.size());
    }
    kruskal_wallis out;
    out.df = static_cast<int>(groups.size()) - 1;
    // Example: groups {1, 2} and {3, 4} give rank sums 3 and 7, sum 29 and n 4, so H = 12 * 29 /
    // 20 - 15 = 2.4 with no ties. When every value ties, both numerator and divisor are 0, so H is
    // NaN.
    out.h = (12 * sum / (n * (n + 1)) - 3 * (n + 1)) / (1 - tieterm(all) / (n * n * n - n));
    // A single group gives df 0, for which there is no chi-squared distribution.
    if (!std::isfinite(out.h) || out.h < 0 || out.df < 1) {
        out.h = out.p = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    out.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(out.df), out.h));
    return out;
}

}  // namespace velmora
