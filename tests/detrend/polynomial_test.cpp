/*
 * Pins two routines by exact equality, so that their rounding is fixed. polybasis fills one-based
 * powers of x by repeated multiplication, and polyval sums coefficient times pow(x, power) from
 * the constant term up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "detrend/polynomial.h"

namespace velmora {
namespace {

TEST(Polybasis, FillsRepeatedProductsUpToNterms)
{
    // p[5] is a sentinel that shows nothing past nterms is written.
    double p[6] = {0.0, 0.0, 0.0, 0.0, 0.0, -99.0};
    polybasis(-2.0, p, 4);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[2], -2.0);
    EXPECT_EQ(p[3], 4.0);
    EXPECT_EQ(p[4], -8.0);
    EXPECT_EQ(p[5], -99.0);  // nothing past nterms

    // 1.3 * 1.3 * 1.3 rounds differently from pow(1.3, 3).
    polybasis(1.3, p, 4);
    EXPECT_EQ(p[4], 2.1970000000000005);

    polybasis(0.0, p, 3);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(p[3], 0.0);

    // With nterms 1 only the constant slot is written, so the sentinel in p[2] survives.
    p[2] = -99.0;
    polybasis(5.0, p, 1);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[2], -99.0);
}

struct polyval_case {
    const char* what;
    double x;
    std::vector<double> coef;  // element 0 is the spare
    double expected;
};

TEST(Polyval, SumsPowTermsFromTheConstantUp)
{
    const polyval_case cases[] = {
        {"constant only", 7.5, {0.0, 3.25}, 3.25},
        {"zero abscissa gives the constant", 0.0, {0.0, 4.0, 5.0, 6.0}, 4.0},
        {"signed odd power", -2.0, {0.0, 0.0, 0.0, 0.0, 1.0}, -8.0},
        // pow(1.3, 3.0), not the product 2.1970000000000005.
        {"powers from pow", 1.3, {0.0, 0.0, 0.0, 0.0, 1.0}, 2.1970000000000001},
        // (1 + 1e-16) - 1 is 0; any other order leaves 1.1e-16.
        {"ascending summation", 1.0, {0.0, 1.0, 1e-16, -1.0}, 0.0},
        {"quadratic", 3.0, {0.0, 1.0, -2.0, 0.5}, -0.5},
    };
    for (const auto& c : cases) {
        // Element 0 of coef is spare, so the term count is one less than the vector size.
        const int nterms = static_cast<int>(c.coef.size()) - 1;
        EXPECT_EQ(polyval(c.x, c.coef.data(), nterms), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace velmora
