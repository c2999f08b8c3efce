/*
 * Maps adjustment methods to and from their names, and applies Holm's or Benjamini-Hochberg's
 * correction to p-values. NaN entries are left out of the count and kept in place. The tests are
 * ordered by p and each is scaled by its rank. A running maximum (Holm) or running minimum (BH)
 * keeps the corrected values monotone in p, and the results are capped at 1.
 */
#include "stats/padjust.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora {

const char* adjustmentname(adjustment method)
{
    switch (method) {
    case adjustment::holm: return "holm";
    case adjustment::bh: return "bh";
    case adjustment::none: return "none";
    }
    // Reached only for a value outside the three enumerators.
    return "none";
}

bool parseadjustment(const std::string& text, adjustment* method)
{
    // Parsing through adjustmentname keeps the accepted names the same as the written ones.
    // Matching is exact, so any other spelling or case is rejected.
    for (adjustment m : {adjustment::holm, adjustment::bh, adjustment::none})
        if (text == adjustmentname(m)) {
            *method = m;
            return true;
        }
    return false;
}

std::vector<double> adjustpvalues(std::span<const double> p, adjustment method)
{
    std::vector<double> out(p.begin(), p.end());
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!std::isnan(p[i]))
            present.push_back(i);
    const std::size_t n = present.size();
    if (method == adjustment::none || n == 0)
        return out;

    // The tests in order of their p (smallest first for Holm, largest first
    // for BH), ties kept in their given order.
    std::vector<std::size_t> order = present;
    if (method == adjustment::holm)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] > p[b]; });

    const double count = static_cast<double>(n);
    double running = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double i = static_cast<double>(k + 1);
        if (method == adjustment::holm) {
            // Example: p {0.01, 0.04, 0.03}, taken in the order 0.01, 0.03, 0.04, scale to 0.03,
            // 0.06 and 0.04. The running maximum lifts the last to 0.06, so out is {0.03, 0.06,
            // 0.06}.
            const double value = (count - i + 1) * p[order[k]];
            running = k == 0 ? value : std::max(running, value);
        } else {
            // Going from the largest p, count - i + 1 is a test's rank from the smallest. The same
            // p give 0.04, 0.045 and 0.03, and the running minimum makes out {0.03, 0.04, 0.04}.
            const double value = count / (count - i + 1) * p[order[k]];
            running = k == 0 ? value : std::min(running, value);
        }
        out[order[k]] = std::min(1.0, running);
    }
    return out;
}

}  // namespace velmora
