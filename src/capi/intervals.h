#pragma once

#include <cstddef>
#include <span>

namespace velmora::capi {

// The intervals argument checked: not NULL, not empty, every value finite
// and not negative (the message names the first that is not, counted from 1).
std::span<const double> checkedintervals(const double* intervals, std::size_t n);

}  // namespace velmora::capi
