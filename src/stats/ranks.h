#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace velmora {

// The ranks of the values among themselves, 1 for the smallest; tied values
// share the mean of the ranks they cover.
std::vector<double> midranks(std::span<const double> values);

// The sum over groups of tied values of t^3 - t, t being a group's size:
// the tie term of the rank tests' variances.
double tieterm(std::span<const double> values);

// The values sorted in increasing order.
std::vector<double> sorted(std::span<const double> values);

}  // namespace velmora
