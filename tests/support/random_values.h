#pragma once

#include <vector>

namespace velmora::testing {

// n + 1 random values (element 0 a spare, for one-based use) of both signs
// and magnitudes spread over about e^(+-3 spread): sums of them depend on
// the order of addition, so that a test sees any reordering.
std::vector<double> heavytailed(int n, unsigned seed, double spread = 3.0);

}  // namespace velmora::testing
