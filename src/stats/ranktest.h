#pragma once

#include <string>

namespace velmora {

// What a Wilcoxon-type test gives: the statistic as R names it (W for two
// samples, V for pairs), the two-sided p-value and how it was found, and
// the Hodges-Lehmann location estimate with its distribution-free interval.
struct rank_test {
    double statistic = 0.0;
    double p = 0.0;
    bool exact = false;     // from the exact distribution; else the normal approximation
    double estimate = 0.0;  // median of the pairwise differences (two samples) or Walsh averages (pairs)
    double low = 0.0;       // the interval at the level asked for
    double high = 0.0;
    std::string note;       // why a value is NaN, or what to know about the interval; empty when nothing
};

}  // namespace velmora
