#pragma once

// Numbers held as they are written in decimal, so that the difference of
// two beat times is exact however large the times: 1700000001.602 less
// 1700000000.812 is 0.79, not the 0.78999996... of their doubles.

#include <cstdint>
#include <string_view>

namespace velmora {

// digits x 10^exponent.
struct decimal_number {
    std::int64_t digits = 0;
    int exponent = 0;
};

// The decimal a cell holds ("1700000000.812", "-0.5", "+2", "1.5e3"); false
// for anything else and for more than 18 significant digits.
bool decimalof(std::string_view cell, decimal_number* number);

// later - earlier, exact, rounded once to the nearest double; false when the
// two do not fit in 64 bits once their decimal points are aligned.
bool decimaldifference(const decimal_number& later, const decimal_number& earlier, double* difference);

}  // namespace velmora
