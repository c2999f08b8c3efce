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

// 5^p and its bit length, for 10^p = 5^p * 2^p.
constexpr std::uint64_t power5[max_fast_precision + 1] = {
    1ULL,          5ULL,           25ULL,           125ULL,           625ULL,           3125ULL,           15625ULL,
    78125ULL,      390625ULL,      1953125ULL,      9765625ULL,       48828125ULL,      244140625ULL,      1220703125ULL,
    6103515625ULL, 30517578125ULL, 152587890625ULL, 762939453125ULL, 3814697265625ULL, 19073486328125ULL,
};
constexpr int power5bits[max_fast_precision + 1] = {1, 3, 5, 7, 10, 12, 14, 17, 19, 21, 24, 26, 28, 31, 33, 35, 38, 40, 42, 45};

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

// The eight decimal digits of v < 10^8 as byte values 0..9 in one word,
// the most significant in the lowest byte (first in memory), made with a
// few multiplications on lanes of the word rather than a division per digit.
[[gnu::always_inline]] inline std::uint64_t eightdigits(std::uint64_t v)
{
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t high = v / 10000;
    std::uint64_t x = high | ((v - high * 10000) << 32);  // two lanes below 10^4
    // z * 10486 >> 20 is z / 100 for z < 10^4, and z * 103 >> 10 is z / 10
    // for z < 100; no lane's product reaches the next lane.
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007f0000007fULL;
    x = hundreds | ((x - hundreds * 100) << 16);  // four lanes below 100
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000f000f000f000fULL;
    return tens | ((x - tens * 10) << 8);  // eight lanes below 10
}

constexpr std::uint64_t ascii_zeros = 0x3030303030303030ULL;

// printf itself, for what the integer method does not cover.
char* formatbyprintf(char* out, double x, int precision, int width)
{
    const int length = std::snprintf(out, fixedroom(precision, width), "%*.*f", width, precision, x);
    return out + (length > 0 ? length : 0);
}

// The formatting, with the precision fixed at compile time when Fixed is 0
// or more (the common "%lf" then costs less), else taken at run time.
template <int Fixed>
char* formatwith(char* out, double x, int runtime_precision, int width)
{
    const int precision = (Fixed >= 0) ? Fixed : runtime_precision;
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
        // With 10^p = 5^p * 2^p, part * 5^p shifted by shift - p fits one
        // word for most values (for "%lf", every one from 4 up).
        const int shift5 = shift - precision;
        if (shift5 >= 1 && shift + power5bits[precision] <= 64) {
            const std::uint64_t scaled = part * power5[precision];
            decimals = scaled >> shift5;
            const std::uint64_t rest = scaled << (64 - shift5);  // the bits shifted out, at the top
            constexpr std::uint64_t half = std::uint64_t{1} << 63;
            const std::uint64_t odd = (precision == 0) ? (whole & 1) : (decimals & 1);
            decimals += static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & odd);
            if (decimals == power10[precision]) {
                decimals = 0;
                whole++;
            }
        } else if (shift < 128) {
            // part * 10^precision < 2^117; beyond a shift of 127 it is below
            // half a unit of the last digit and rounds to 0.
            const u128 scaled = static_cast<u128>(part) * power10[precision];
            decimals = static_cast<std::uint64_t>(scaled >> shift);
            // The bits shifted out, moved to the top: above half a unit of
            // the last digit rounds up, exactly half goes to the even digit
            // (the parity of the last digit printed decides).
            const u128 rest = scaled << (128 - shift);
            const auto rest_high = static_cast<std::uint64_t>(rest >> 64);
            const auto rest_low = static_cast<std::uint64_t>(rest);
            constexpr std::uint64_t half = std::uint64_t{1} << 63;
            const std::uint64_t odd = (precision == 0) ? (whole & 1) : (decimals & 1);
            const std::uint64_t above = static_cast<std::uint64_t>(rest_high > half);
            const std::uint64_t at = static_cast<std::uint64_t>(rest_high == half);
            const std::uint64_t beyond = static_cast<std::uint64_t>(rest_low != 0) | odd;
            decimals += above | (at & beyond);
            if (decimals == power10[precision]) {
                decimals = 0;
                whole++;
            }
        }
    }

    // The whole part: up to eight digits from one word, whose leading zero
    // bytes are dropped (the last digit always stays).
    int whole_digits = 0;
    std::uint64_t whole_text = 0;
    if (whole < 100000000) {
        const std::uint64_t digits = eightdigits(whole);
        const int zeros = __builtin_ctzll(digits | (std::uint64_t{1} << 56)) / 8;
        whole_digits = 8 - zeros;
        whole_text = (digits + ascii_zeros) >> (8 * zeros);
    } else {
        whole_digits = decimallength(whole);
    }

    const int length = (negative ? 1 : 0) + whole_digits + (precision > 0 ? 1 + precision : 0);
    if (width > length) {
        std::memset(out, ' ', static_cast<std::size_t>(width - length));
        out += width - length;
    }
    *out = '-';
    out += negative ? 1 : 0;
    if (whole_digits <= 8 && whole < 100000000)
        std::memcpy(out, &whole_text, 8);
    else
        writedigits(out + whole_digits, whole, whole_digits);
    out += whole_digits;

    if (precision > 0) {
        *out++ = '.';
        if (precision <= 8) {
            const std::uint64_t text = (eightdigits(decimals) + ascii_zeros) >> (8 * (8 - precision));
            std::memcpy(out, &text, 8);
        } else {
            writedigits(out + precision, decimals, precision);
        }
        out += precision;
    }
    return out;
}

}  // namespace

char* formatfixed(char* out, double x, int precision, int width)
{
    if (precision == 6)
        return formatwith<6>(out, x, 6, width);
    return formatwith<-1>(out, x, precision, width);
}

}  // namespace velmora
