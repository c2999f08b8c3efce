/*
 * Converts between numbers and text for the plots: parse_number reads a whole string as one finite
 * number or fails, legend_scale writes a scale in seconds to about three significant digits
 * without exponent form, and legend_lambda writes lambda with three decimals.
 */
#include "plot/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora::plot {

std::optional<double> parse_number(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);  // from_chars refuses the sign that printf writes with %+
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" fails because stop falls short of the end, and "inf" because it is not finite.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string legend_scale(double seconds)
{
    // Magnitude is floor(log10); 21.54 gives 1 and so 1 decimal, "21.5"; 0.0123 gives -2 and 4
    // decimals; 1000 gives 3 and none. A scale of 0 or below is written with 2 decimals.
    const int magnitude = seconds > 0 ? static_cast<int>(std::floor(std::log10(seconds))) : 0;
    // Decimals are capped at 12, so very small scales never ask for more.
    const int decimals = magnitude >= 2 ? 0 : std::min(2 - magnitude, 12);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, seconds);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        // Trailing zeros are cut only when there is a point, so 2.50 becomes "2.5" and 3.00
        // becomes "3", while "1000" keeps its zeros.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string legend_lambda(double lambda)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", lambda);
    return buffer;
}

}  // namespace velmora::plot
