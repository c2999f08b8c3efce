#include "fastio/fixedformat.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace velmora {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int max_fast_precision = 19;  // 10^19 still fits 64 bits

constexpr std::uint64_t power10[max_fast_precision + 1] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Digits of v (1 for 0), from its bit length without a loop: 1233 / 4096
// is just below log10(2).
int decimallength(std::uint64_t v)
{
    const int bits = 64 - __builtin_clzll(v | 1);
    const int guess = (bits * 1233) >> 12;
    return guess + 1 - (guess <= max_fast_precision && (v | 1) < power10[guess] ? 1 : 0);
}

// The count lowest decimal digits of v, zero-padded, ending just before end.
void writedigits(char* end, std::uint64_t v, int count)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (count == 1)
        *--end = static_cast<char>('0' + v % 10);
}

std::uint64_t pairbytes(std::uint64_t pair)
{
    std::uint16_t bytes = 0;
    std::memcpy(&bytes, digit_pairs + 2 * pair, 2);
    return bytes;
}

// Writes the count (1..8) lowest decimal digits of v, zero-padded, at out,
// and 8 - count bytes of no meaning after them. The eight digits are made
// in a register, in pairs that do not wait for one another.
void writeuptoeight(char* out, std::uint64_t v, int count)
{
    const std::uint64_t high = (v / 10000) % 10000;
    const std::uint64_t low = v % 10000;
    std::uint64_t digits = pairbytes(high / 100) | (pairbytes(high % 100) << 16) | (pairbytes(low / 100) << 32) |
                           (pairbytes(low % 100) << 48);
    static_assert(std::endian::native == std::endian::little);
    digits >>= 8 * (8 - count);
    std::memcpy(out, &digits, 8);
}

// printf itself, for what the integer method does not cover.
char* formatbyprintf(char* out, double x, int precision, int width)
{
    const int length = std::snprintf(out, fixedroom(precision, width), "%*.*f", width, precision, x);
    return out + (length > 0 ? length : 0);
}

}  // namespace

char* formatfixed(char* out, double x, int precision, int width)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff || precision < 0 || precision > max_fast_precision || width < 0)
        return formatbyprintf(out, x, precision, width);

    // x = significand * 2^exponent exactly.
    const std::uint64_t significand = (biased == 0) ? fraction : (fraction | (std::uint64_t{1} << 52));
    const int exponent = (biased == 0) ? -1074 : biased - 1075;

    // The whole part, and the fraction times 10^precision rounded half to
    // even on the exact value; a fraction that rounds up to a whole carries.
    std::uint64_t whole = 0;
    std::uint64_t decimals = 0;
    if (exponent >= 0) {
        // Whole numbers up to 2^64: beyond, printf.
        if (exponent > 11)
            return formatbyprintf(out, x, precision, width);
        whole = significand << exponent;
    } else {
        const int shift = -exponent;
        std::uint64_t part = significand;  // the fraction bits, below 2^53
        if (shift < 64) {
            whole = significand >> shift;
            part = significand & ((std::uint64_t{1} << shift) - 1);
        }
        // part * 10^precision < 2^117; beyond a shift of 127 it is below
        // half a unit of the last digit and rounds to 0.
        if (shift < 128) {
            const u128 scaled = static_cast<u128>(part) * power10[precision];
            const u128 quotient = scaled >> shift;
            const u128 remainder = scaled - (quotient << shift);
            const u128 half = static_cast<u128>(1) << (shift - 1);
            decimals = static_cast<std::uint64_t>(quotient);
            // The parity of the last digit printed decides a tie.
            const std::uint64_t odd = (precision == 0) ? (whole & 1) : (decimals & 1);
            decimals += static_cast<std::uint64_t>(remainder > half) | (static_cast<std::uint64_t>(remainder == half) & odd);
            if (decimals == power10[precision]) {
                decimals = 0;
                whole++;
            }
        }
    }

    const int whole_digits = decimallength(whole);
    const int length = (negative ? 1 : 0) + whole_digits + (precision > 0 ? 1 + precision : 0);
    if (width > length) {
        std::memset(out, ' ', static_cast<std::size_t>(width - length));
        out += width - length;
    }
    *out = '-';
    out += negative ? 1 : 0;
    if (whole_digits <= 8) {
        writeuptoeight(out, whole, whole_digits);
    } else {
        writedigits(out + whole_digits, whole, whole_digits);
    }
    out += whole_digits;
    if (precision > 0) {
        *out++ = '.';
        if (precision <= 8) {
            writeuptoeight(out, decimals, precision);
        } else {
            writedigits(out + precision, decimals, precision);
        }
        out += precision;
    }
    return out;
}

}  // namespace velmora
