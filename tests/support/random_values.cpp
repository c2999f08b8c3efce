/*
 * Draws a reproducible heavy-tailed series. Each value is a standard normal times e raised to
 * spread times a second, independent normal.
 */
#include "support/random_values.h"

#include <cmath>
#include <random>

namespace velmora::testing {

std::vector<double> heavytailed(int n, unsigned seed, double spread)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> value(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(n) + 1);
    for (double& v : values)
        v = value(random) * std::exp(spread * value(random));
    return values;
}

}  // namespace velmora::testing
