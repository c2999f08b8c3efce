/*
 * Computes the ROC area of cases against controls, with DeLong's standard error, from placement
 * values. placements gives each case the share of controls it beats, and each control the share of
 * cases that beat it, with ties counting half. The area is the mean of the cases' placements. The
 * two sets' placement variances add to give the squared standard error, from which a normal
 * interval is taken.
 */
#include "stats/auc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "stats/ranks.h"

namespace velmora {

namespace {

// For each value, the share of the others below it plus half the share
// equal to it (its placement value).
std::vector<double> placements(std::span<const double> values, std::span<const double> others, bool above)
{
    const std::vector<double> ordered = sorted(others);
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values) {
        const auto lower = std::lower_bound(ordered.begin(), ordered.end(), v);
        const auto upper = std::upper_bound(ordered.begin(), ordered.end(), v);
        const double below = static_cast<double>(lower - ordered.begin());
        const double equal = static_cast<double>(upper - lower);
        const double beyond = static_cast<double>(ordered.end() - upper);
        // Example: controls {2, 3} and value 3 with above true give below 1 and equal 1, so (1 +
        // 0.5) / 2 = 0.75.
        out.push_back(((above ? below : beyond) + equal / 2) / static_cast<double>(ordered.size()));
    }
    return out;
}

double sumofsquares(const std::vector<double>& values, double centre)
{
    double sum = 0.0;
    for (double v : values)
        sum += (v - centre) * (v - centre);
    return sum;
}

}  // namespace

auc_interval delongauc(std::span<const double> cases, std::span<const double> controls, double level)
{
    // A case's placement: the controls it exceeds; a control's: the cases
    // that exceed it.
    const std::vector<double> case_places = placements(cases, controls, true);
    const std::vector<double> control_places = placements(controls, cases, false);
    const double m = static_cast<double>(cases.size());
    const double n = static_cast<double>(controls.size());
    double sum = 0.0;
    for (double v : case_places)
        sum += v;
    auc_interval out;
    out.auc = sum / m;
    // The sums divide by m - 1 and n - 1, so both sets need two values. Example: cases {1, 3} and
    // controls {2, 3} give case placements {0, 0.75}, AUC 0.375 and control placements {0.5,
    // 0.25}, so s = 0.140625 + 0.015625 = 0.15625 and se is about 0.395.
    const double s = sumofsquares(case_places, out.auc) / (m - 1) / m + sumofsquares(control_places, out.auc) / (n - 1) / n;
    out.se = std::sqrt(s);
    const double alpha = 1 - level;
    // A normal distribution cannot be built with a zero standard error, so the interval collapses
    // to the point.
    if (out.se > 0) {
        const boost::math::normal spread(out.auc, out.se);
        out.low = boost::math::quantile(spread, alpha / 2);
        out.high = boost::math::quantile(boost::math::complement(spread, alpha / 2));
    } else {
        out.low = out.high = out.auc;
    }
    // Near 0 or 1 the normal interval can stray past the ends, so it is cut back to the range an
    // area can take.
    out.low = std::clamp(out.low, 0.0, 1.0);
    out.high = std::clamp(out.high, 0.0, 1.0);
    return out;
}

}  // namespace velmora
