/*
 * Runs R's two-sample Wilcoxon test with its Hodges-Lehmann estimate and interval. W comes from
 * the midranks of the pooled samples. Every pairwise difference x_i - y_j goes into an
 * order_statistics, whose median is the estimate and whose entries at chosen positions are the
 * interval's bounds. Small untied samples take p and the bounds from rank_sum_distribution.
 * Otherwise p is the corrected normal approximation, and each bound is where the shifted statistic
 * crosses a normal quantile, located with largestcountbelow.
 */
#include "stats/mannwhitney.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "stats/exactdistributions.h"
#include "stats/ranks.h"
#include "stats/stepcrossing.h"

namespace velmora {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The variance factor of W for nx + ny values with the given tie term.
double wsigma(double nx, double ny, double ties)
{
    // Example: nx = ny = 2 with no ties gives sqrt(4 / 12 * 5), about 1.29. When all N values tie,
    // the tie term is N^3 - N, so the second factor is (N + 1) - (N + 1) = 0.
    return std::sqrt((nx * ny / 12) * ((nx + ny + 1) - ties / ((nx + ny) * (nx + ny - 1))));
}

double twosidednormal(double z)
{
    const boost::math::normal standard;
    return 2 * std::min(boost::math::cdf(standard, z), boost::math::cdf(boost::math::complement(standard, z)));
}

// R's standardised statistic of x shifted by d against y, evaluated at d
// itself (where x_i - d may tie with a y_j); NaN when every value ties.
double shiftedstatistic(std::span<const double> x, std::span<const double> y, double d)
{
    std::vector<double> all;
    all.reserve(x.size() + y.size());
    for (double v : x)
        all.push_back(v - d);
    all.insert(all.end(), y.begin(), y.end());
    const std::vector<double> ranks = midranks(all);
    const double nx = static_cast<double>(x.size());
    const double ny = static_cast<double>(y.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        sum += ranks[i];
    const double dz = sum - nx * (nx + 1) / 2 - nx * ny / 2;
    const double sigma = wsigma(nx, ny, tieterm(all));
    if (sigma == 0)
        return nan;
    // The 0.5 moves the statistic toward 0 (R's continuity correction). sign is 0 when dz is 0, so
    // a statistic at its mean stays 0.
    return (dz - sign(dz) * 0.5) / sigma;
}

}  // namespace

rank_test mannwhitney(std::span<const double> x, std::span<const double> y, double level)
{
    rank_test result;
    const double nx = static_cast<double>(x.size());
    const double ny = static_cast<double>(y.size());
    std::vector<double> all(x.begin(), x.end());
    all.insert(all.end(), y.begin(), y.end());
    const std::vector<double> ranks = midranks(all);
    double ranksum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        ranksum += ranks[i];
    // Example: x {1, 4} and y {2, 3} give x the ranks 1 and 4, rank sum 5 and W = 5 - 3 = 2,
    // counting the two pairs in which 4 is above y.
    result.statistic = ranksum - nx * (nx + 1) / 2;
    const double ties = tieterm(all);

    std::vector<double> differences;
    differences.reserve(x.size() * y.size());
    for (double xi : x)
        for (double yj : y)
            differences.push_back(xi - yj);
    order_statistics diffs(std::move(differences));
    const std::size_t pairs = diffs.size();
    result.estimate = diffs.median();
    const double alpha = 1 - level;

    // ties covers the pooled values, so a value shared between the samples also rules out the
    // exact branch.
    result.exact = x.size() < 50 && y.size() < 50 && ties == 0;
    if (result.exact) {
        const rank_sum_distribution null(static_cast<int>(x.size()), static_cast<int>(y.size()));
        const double w = result.statistic;
        // Above the mean, the upper tail P(U > w - 1), that is P(U >= w), is taken; otherwise P(U
        // <= w) is taken. Doubling makes it two-sided, capped at 1.
        const double p = w > nx * ny / 2 ? null.probability(w - 1, false) : null.probability(w, true);
        result.p = std::min(2 * p, 1.0);
        int qu = null.lowerquantile(alpha / 2);
        // A quantile of 0 is raised to 1 so that the index qu - 1 below is not negative.
        if (qu == 0)
            qu = 1;
        const std::size_t ql = pairs - static_cast<std::size_t>(qu);
        // The bounds are read at positions qu - 1 and pairs - qu, the same distance in from each
        // end of the differences.
        result.low = diffs.at(static_cast<std::size_t>(qu) - 1);
        result.high = diffs.at(ql);
        // achieved is the chance that the interval misses at this qu. With alpha 0.05, the note
        // appears once achieved exceeds 0.075.
        const double achieved = 2 * null.probability(qu - 1, true);
        if (achieved - alpha > alpha / 2)
            result.note = "too few values for the interval's level: it covers " + std::to_string(1 - achieved);
        return result;
    }

    const double sigma = wsigma(nx, ny, ties);
    const double z = result.statistic - nx * ny / 2;
    if (sigma == 0) {
        result.p = result.low = result.high = nan;
        result.note = "every value is the same";
        return result;
    }
    result.p = twosidednormal((z - sign(z) * 0.5) / sigma);

    // The interval: the corrected statistic is a step function of the shift,
    // constant between pairwise differences, where only ties within x and
    // within y remain.
    const double mumin = *std::min_element(x.begin(), x.end()) - *std::max_element(y.begin(), y.end());
    // At mumin every shifted x_i is at least max y, so the statistic is at its largest; at mumax
    // it is at its smallest. These ends include ties between the samples, so they are evaluated
    // with shiftedstatistic rather than sigma_between.
    const double mumax = *std::max_element(x.begin(), x.end()) - *std::min_element(y.begin(), y.end());
    const double sigma_between = wsigma(nx, ny, tieterm(x) + tieterm(y));
    const double at_min = shiftedstatistic(x, y, mumin);
    const double at_max = shiftedstatistic(x, y, mumax);
    if (std::isnan(at_min) || std::isnan(at_max)) {
        result.low = result.high = nan;
        result.note = "no interval: each group's values are all the same";
        return result;
    }
    const auto root = [&](double zq) {
        // If even the largest statistic does not exceed zq, the crossing is taken at mumin.
        // Likewise, if the smallest statistic is not below zq, it is taken at mumax.
        if (!(at_min - zq > 0))
            return mumin;
        if (!(at_max - zq < 0))
            return mumax;
        const long long below = largestcountbelow(pairs, sigma_between, zq);
        // A negative count falls back to mumax. Otherwise the bound is read from the differences,
        // counting down from the last.
        if (below < 0)
            return mumax;
        return diffs.at(pairs - 1 - static_cast<std::size_t>(below));
    };
    const boost::math::normal standard;
    const double zq = boost::math::quantile(boost::math::complement(standard, alpha / 2));
    // The statistic falls as the shift grows, so the upper quantile zq is crossed at the smaller
    // shift and gives the low bound.
    result.low = root(zq);
    result.high = root(-zq);
    return result;
}

}  // namespace velmora
