#include "stats/stepcrossing.h"

#include <algorithm>

namespace velmora {

double order_statistics::at(std::size_t k)
{
    std::nth_element(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(k), values_.end());
    return values_[k];
}

double order_statistics::median()
{
    const std::size_t n = values_.size();
    const double upper = at(n / 2);
    if (n % 2 == 1)
        return upper;
    // After nth_element the values below n / 2 hold the lower middle one as
    // their largest.
    const double lower = *std::max_element(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(n / 2));
    return (lower + upper) / 2.0;
}

long long largestcountbelow(std::size_t total, double sigma, double zq)
{
    const double centre = static_cast<double>(total) / 2.0;
    const auto below = [&](std::size_t c) {
        const double z = static_cast<double>(c) - centre;
        const double correction = z > 0 ? 0.5 : (z < 0 ? -0.5 : 0.0);
        return (z - correction) / sigma < zq;
    };
    // g rises with c: search for the first count not below zq.
    std::size_t low = 0, high = total + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (below(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return static_cast<long long>(low) - 1;
}

}  // namespace velmora
