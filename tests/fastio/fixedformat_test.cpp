// The fixed-point formatter against snprintf with the same format, on the
// values and formats the result files use, on halfway cases and on random
// doubles of every magnitude.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fastio/fixedformat.h"

namespace velmora {
namespace {

struct fixed_format {
    int precision;
    int width;
};

// Every fixed format the program prints with, and the ends of the range.
const fixed_format formats[] = {{6, 0}, {7, 8}, {11, 12}, {1, 5}, {1, 7}, {4, 5}, {3, 4}, {5, 5},
                                {0, 0}, {0, 3}, {2, 0}, {17, 0}, {19, 0}, {19, 30}, {20, 0}, {30, 40}};

std::string byprintf(double x, fixed_format f)
{
    std::vector<char> text(fixedroom(f.precision, f.width) + 16);
    std::snprintf(text.data(), text.size(), "%*.*f", f.width, f.precision, x);
    return text.data();
}

std::string byformatter(double x, fixed_format f)
{
    std::vector<char> text(fixedroom(f.precision, f.width));
    char* end = formatfixed(text.data(), x, f.precision, f.width);
    return std::string(text.data(), end);
}

void expectsame(double x)
{
    for (const fixed_format& f : formats)
        ASSERT_EQ(byformatter(x, f), byprintf(x, f)) << "%" << f.width << "." << f.precision << "f of " << x;
}

TEST(FixedFormat, KnownValues)
{
    EXPECT_EQ(byformatter(0.0078125, {6, 0}), "0.007812");  // a tie rounds to even
    EXPECT_EQ(byformatter(0.0234375, {6, 0}), "0.023438");
    EXPECT_EQ(byformatter(-0.0, {6, 0}), "-0.000000");
    EXPECT_EQ(byformatter(-1e-9, {6, 0}), "-0.000000");
    EXPECT_EQ(byformatter(0.9999996, {6, 0}), "1.000000");
    EXPECT_EQ(byformatter(2.5, {0, 0}), "2");
    EXPECT_EQ(byformatter(3.5, {0, 0}), "4");
    EXPECT_EQ(byformatter(0.05, {7, 8}), "0.0500000");
    EXPECT_EQ(byformatter(0.5, {1, 7}), "    0.5");
    EXPECT_EQ(byformatter(NAN, {6, 0}), "nan");
    EXPECT_EQ(byformatter(-NAN, {11, 12}), "        -nan");
    EXPECT_EQ(byformatter(-INFINITY, {1, 7}), "   -inf");
}

TEST(FixedFormat, SpecialValuesAndBoundaries)
{
    const double specials[] = {0.0, -0.0, NAN, -NAN, INFINITY, -INFINITY, std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               0x1p52, 0x1p53, 0x1p53 + 2, 0x1p63, 0x1p64 - 2048, 0x1p64, 0x1p65, 1e20, 1e300,
                               0.5, 1.5, 0.05, 0.15, 0.25, 0.35, 1e-5, 5e-7, 4.9999999999999996e-7, 5.0000000000000004e-7,
                               9.9999995, 99999.9999995, 0.1, 0.2, 0.3, 86399.75, 1000.0 * 0.85 + 0.7};
    for (double x : specials)
        expectsame(x);
}

// Exact ties at every precision: k / 2^j has j decimals ending in 5, so at
// precision j - 1 it lies halfway between two printed values.
TEST(FixedFormat, HalfwayCasesRoundToEven)
{
    std::mt19937_64 random(3);
    for (int j = 1; j <= 21; j++) {
        for (int round = 0; round < 400; round++) {
            const double k = static_cast<double>((random() >> 20) | 1);  // odd, below 2^44
            const double x = std::ldexp(k, -j) * ((round & 1) ? -1.0 : 1.0);
            const fixed_format tie = {j - 1, 0};
            ASSERT_EQ(byformatter(x, tie), byprintf(x, tie)) << x;
            expectsame(x);
        }
    }
}

// Random bit patterns cover every exponent; values like the series file's
// (grid times, intervals times 1000 plus a mean, increments) the usual ones.
TEST(FixedFormat, RandomDoublesMatchPrintf)
{
    std::mt19937_64 random(5);
    for (int round = 0; round < 100000; round++) {
        const std::uint64_t bits = random();
        double x = 0.0;
        std::memcpy(&x, &bits, sizeof x);
        const fixed_format f = formats[round % std::size(formats)];
        ASSERT_EQ(byformatter(x, f), byprintf(x, f)) << "bits " << std::hex << bits;
    }
    std::uniform_real_distribution<double> interval(0.3, 1.6);
    std::normal_distribution<double> increment(0.0, 2000.0);
    for (int k = 0; k < 100000; k++) {
        const double values[] = {k * 0.01, k * 0.25, 1000 * (interval(random) - 0.8) + 0.8, increment(random),
                                 increment(random) / 2000.0};
        for (double x : values)
            ASSERT_EQ(byformatter(x, {6, 0}), byprintf(x, {6, 0})) << x;
    }
}

}  // namespace
}  // namespace velmora
