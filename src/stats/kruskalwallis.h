#pragma once

#include <span>
#include <vector>

namespace velmora {

// The Kruskal-Wallis test of several groups, as R's kruskal.test: H with
// the tie correction, k - 1 degrees of freedom, p from the chi-squared
// distribution. H and p are NaN when every value is the same.
struct kruskal_wallis {
    double h = 0.0;
    int df = 0;
    double p = 0.0;
};

kruskal_wallis kruskalwallis(const std::vector<std::span<const double>>& groups);

}  // namespace velmora
