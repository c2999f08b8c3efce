/*
 * Reads a cell as an exact integer times a power of ten, and subtracts two such numbers exactly in
 * 64-bit integers before a single rounding to double. decimalof turns each beat time into digits
 * and exponent; decimaldifference aligns both to the smaller exponent, subtracts, then writes the
 * result as text and reads it back, so the rounding is that of parsing a decimal.
 */
#include "records/decimal.h"

#include <charconv>
#include <limits>
#include <string>

namespace velmora {

namespace {

constexpr int most_digits = 18;  // below 2^63 whatever they are

bool isdigit(char c)
{
    return c >= '0' && c <= '9';
}

// value x 10^places into *scaled; false when it does not fit.
bool scaled(std::int64_t value, int places, std::int64_t* result)
{
    // Checking against max / 10 before each multiply keeps value * 10 inside int64; zero needs no
    // scaling.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10;
    for (int k = 0; k < places && value != 0; k++) {
        if (value > limit || value < -limit)
            return false;
        value *= 10;
    }
    *result = value;
    return true;
}

}  // namespace

bool decimalof(std::string_view cell, decimal_number* number)
{
    std::size_t at = 0;
    const bool negative = at < cell.size() && cell[at] == '-';
    if (at < cell.size() && (cell[at] == '-' || cell[at] == '+'))
        at++;
    std::int64_t digits = 0;
    int significant = 0, fraction = 0;
    bool seen = false;
    bool point = false;
    for (; at < cell.size(); at++) {
        const char c = cell[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isdigit(c))
            break;
        seen = true;
        // fraction counts every digit after the point, zeros too, while leading zeros add no
        // significant digit: "0.05" gives digits 5, fraction 2.
        if (point && ++fraction > 9999)
            return false;  // beyond any time a beat is written at
        if (digits == 0 && c == '0')
            continue;  // a leading zero is no significant digit
        if (++significant > most_digits)
            return false;
        digits = digits * 10 + (c - '0');
    }
    if (!seen)
        return false;
    int exponent = 0;
    if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
        at++;
        const bool negative_exponent = at < cell.size() && cell[at] == '-';
        if (at < cell.size() && (cell[at] == '-' || cell[at] == '+'))
            at++;
        const std::size_t first = at;
        for (; at < cell.size() && isdigit(cell[at]); at++) {
            if (at - first >= 4)
                return false;  // beyond any time a beat is written at
            exponent = exponent * 10 + (cell[at] - '0');
        }
        if (at == first)
            return false;
        if (negative_exponent)
            exponent = -exponent;
    }
    if (at != cell.size())
        return false;
    number->digits = negative ? -digits : digits;
    // The fraction digits lower the written exponent: "1700000000.812" gives 1700000000812 and -3,
    // "1.5e3" gives 15 and 2.
    number->exponent = exponent - fraction;
    return true;
}

bool decimaldifference(const decimal_number& later, const decimal_number& earlier, double* difference)
{
    const int exponent = later.exponent < earlier.exponent ? later.exponent : earlier.exponent;
    std::int64_t a = 0, b = 0, d = 0;
    // Both at -3, 1700000001602 less 1700000000812 is 790, written "790e-3" and read as 0.79.
    if (!scaled(later.digits, later.exponent - exponent, &a) || !scaled(earlier.digits, earlier.exponent - exponent, &b) ||
        __builtin_sub_overflow(a, b, &d))
        return false;
    char text[48];
    // 48 characters hold any int64, an 'e' and any int exponent.
    auto [end, error] = std::to_chars(text, text + sizeof text, d);
    if (error != std::errc())
        return false;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double value = 0.0;
    const auto parsed = std::from_chars(text, end, value);
    if (parsed.ec != std::errc())
        return false;  // beyond the range of doubles
    *difference = value;
    return true;
}

}  // namespace velmora
