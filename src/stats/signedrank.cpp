/*
 * Runs R's paired Wilcoxon signed-rank test on x_i - y_i with its Hodges-Lehmann estimate and
 * interval, and gives the rank-biserial effect size of V. signedranks drops zero differences,
 * ranks the absolute values, and sums the ranks of the positive ones into V. Every Walsh average
 * goes into an order_statistics, whose median is the estimate and whose entries at chosen
 * positions are the bounds. Small untied samples without zeros take p and the bounds from
 * signed_rank_distribution. Otherwise p is the corrected normal approximation, and each bound is
 * where the shifted statistic crosses a normal quantile.
 */
#include "stats/signedrank.h"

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

double vsigma(double n, double ties)
{
    // Example: n 3 with ties 6 gives sqrt(3 * 4 * 7 / 24 - 6 / 48) = sqrt(3.375), about 1.84.
    return std::sqrt(n * (n + 1) * (2 * n + 1) / 24 - ties / 48);
}

// V and its count of differences, the zeros dropped.
struct signed_ranks {
    double v = 0.0;
    double n = 0.0;
    double ties = 0.0;  // the tie term of the absolute values' ranks
};

signed_ranks signedranks(std::span<const double> differences)
{
    std::vector<double> nonzero, absolute;
    for (double d : differences)
        if (d != 0) {
            nonzero.push_back(d);
            absolute.push_back(std::fabs(d));
        }
    const std::vector<double> ranks = midranks(absolute);
    signed_ranks out;
    for (std::size_t i = 0; i < nonzero.size(); ++i)
        if (nonzero[i] > 0)
            out.v += ranks[i];
    out.n = static_cast<double>(nonzero.size());
    // Equal absolute values share a midrank, so tieterm over the ranks finds the same groups as
    // tieterm over the absolute values. Example: {-1, 2, 2} gives ranks 1, 2.5 and 2.5, V 5 and
    // ties 6.
    out.ties = tieterm(ranks);
    return out;
}

// R's standardised statistic of the differences shifted by d, at d itself.
double shiftedstatistic(std::span<const double> differences, double d)
{
    std::vector<double> shifted;
    shifted.reserve(differences.size());
    for (double v : differences)
        shifted.push_back(v - d);
    const signed_ranks s = signedranks(shifted);
    const double sigma = vsigma(s.n, s.ties);
    // If no shifted difference is nonzero, n is 0 and sigma is 0, so the statistic is NaN.
    if (sigma == 0)
        return nan;
    const double zd = s.v - s.n * (s.n + 1) / 4;
    return (zd - sign(zd) * 0.5) / sigma;
}

}  // namespace

double rankbiserial(double v, std::size_t n)
{
    const double total = static_cast<double>(n) * static_cast<double>(n + 1) / 2;
    // total is the sum of all ranks 1 .. n, so the result runs from -1 (no positive rank) to 1.
    // Example: n 3 and V 5 give (5 - 1) / 6, about 0.67.
    return (v - (total - v)) / total;
}

rank_test signedrank(std::span<const double> x, std::span<const double> y, double level)
{
    rank_test result;
    std::vector<double> d;
    bool zeroes = false;
    // y is read at each index of x, so it needs at least as many values as x.
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double difference = x[i] - y[i];
        // Zero differences are dropped before ranking, but remembered, because any zero rules out
        // the exact branch.
        if (difference == 0)
            zeroes = true;
        else
            d.push_back(difference);
    }
    const signed_ranks s = signedranks(d);
    result.statistic = s.v;
    const double n = s.n;
    if (d.empty()) {
        result.p = result.estimate = result.low = result.high = nan;
        result.note = "every difference is zero";
        return result;
    }

    std::vector<double> averages;
    // Each pair with i <= j gives one average, the differences themselves included, so there are n
    // (n + 1) / 2 in all.
    averages.reserve(d.size() * (d.size() + 1) / 2);
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = i; j < d.size(); ++j)
            averages.push_back((d[i] + d[j]) / 2);
    order_statistics walsh(std::move(averages));
    const std::size_t count = walsh.size();
    result.estimate = walsh.median();
    const double alpha = 1 - level;

    result.exact = d.size() < 50 && s.ties == 0 && !zeroes;
    if (result.exact) {
        const signed_rank_distribution null(static_cast<int>(d.size()));
        const double v = result.statistic;
        // Above its mean n (n + 1) / 4, the upper tail P(V >= v) is taken as P(V > v - 1).
        // Doubling makes it two-sided, capped at 1.
        const double p = v > n * (n + 1) / 4 ? null.probability(v - 1, false) : null.probability(v, true);
        result.p = std::min(2 * p, 1.0);
        int qu = null.lowerquantile(alpha / 2);
        // qu is raised to 1 so that the index qu - 1 is valid. The bounds are then read the same
        // distance in from each end of the Walsh averages.
        if (qu == 0)
            qu = 1;
        const std::size_t ql = count - static_cast<std::size_t>(qu);
        result.low = walsh.at(static_cast<std::size_t>(qu) - 1);
        result.high = walsh.at(ql);
        const double achieved = 2 * null.probability(qu - 1, true);
        // achieved is the miss rate that the chosen qu gives, and the note warns when it exceeds
        // alpha by more than half of alpha.
        if (achieved - alpha > alpha / 2)
            result.note = "too few pairs for the interval's level: it covers " + std::to_string(1 - achieved);
        return result;
    }

    const double sigma = vsigma(n, s.ties);
    const double z = result.statistic - n * (n + 1) / 4;
    // A zero sigma leaves p NaN, while the interval is still sought.
    result.p = sigma == 0 ? nan : [&] {
        const boost::math::normal standard;
        const double zc = (z - sign(z) * 0.5) / sigma;
        return 2 * std::min(boost::math::cdf(standard, zc), boost::math::cdf(boost::math::complement(standard, zc)));
    }();

    // Between Walsh averages no shifted difference is zero and only equal
    // differences tie.
    const double mumin = *std::min_element(d.begin(), d.end());
    const double mumax = *std::max_element(d.begin(), d.end());
    const double sigma_between = vsigma(n, tieterm(d));
    // At the smallest difference every shifted value is at least 0, so V is at its largest; at the
    // largest difference V is at its smallest.
    const double at_min = shiftedstatistic(d, mumin);
    const double at_max = shiftedstatistic(d, mumax);
    const auto root = [&](double zq) {
        if (!(at_min - zq > 0))
            return mumin;
        if (!(at_max - zq < 0))
            return mumax;
        // A negative count falls back to mumax. Otherwise the bound is read from the Walsh
        // averages, counting down from the last.
        const long long below = largestcountbelow(count, sigma_between, zq);
        if (below < 0)
            return mumax;
        return walsh.at(count - 1 - static_cast<std::size_t>(below));
    };
    // When all differences are equal, every shifted difference is zero at both ends, so both
    // statistics are NaN.
    if (std::isnan(at_min) || std::isnan(at_max)) {
        result.low = result.high = nan;
        result.note = "no interval: every difference is the same";
        return result;
    }
    const boost::math::normal standard;
    const double zq = boost::math::quantile(boost::math::complement(standard, alpha / 2));
    // V falls as the shift grows, so zq gives the lower bound and -zq the upper one.
    result.low = root(zq);
    result.high = root(-zq);
    return result;
}

}  // namespace velmora
