#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "estimate/quadrature.h"

namespace velmora {
namespace {

constexpr int table_len = 100000;
constexpr double tiny = 1e-307;
constexpr double eps = 1e-16;
const double nan = std::numeric_limits<double>::quiet_NaN();

// A table in a buffer with room to spare behind it; every cell starts as NaN,
// so a cell the builder never wrote is easy to spot, and a read of one makes
// the integrand see NaN.
std::vector<double> build(int len, int spare = 0)
{
    std::vector<double> tab(len + spare, nan);
    deinf_init(len, tiny, eps, tab.data());
    return tab;
}

// x- and x+ of a stored point are reciprocal, with x- below 1 below x+.
bool is_point(const std::vector<double>& tab, int j)
{
    return tab[j] < 1.0 && tab[j + 1] > 1.0 && std::fabs(tab[j] * tab[j + 1] - 1.0) < 1e-14 && tab[j + 2] > 0
           && tab[j + 3] > 0 && tab[j + 4] > 0 && tab[j + 5] > 0;
}

bool is_empty_slot(const std::vector<double>& tab, int j)
{
    return tab[j] == 1.0 && tab[j + 1] == 1.0 && tab[j + 2] == 0.0 && tab[j + 3] == 0.0 && tab[j + 4] == 0.0
           && tab[j + 5] == 0.0;
}

TEST(QuadratureTable, HeaderAndFirstLevel)
{
    const std::vector<double> tab = build(table_len);
    const double h = tab[6] / 4.0;
    const double e = 11.0 / h;

    EXPECT_NEAR(h, 0.274013915842395, 1e-15);
    EXPECT_NEAR(e, 40.14394658089878, 1e-12);
    EXPECT_EQ(tab[0], 76805.0);
    EXPECT_EQ(tab[1], 150.0);
    EXPECT_EQ(tab[2], eps);
    EXPECT_DOUBLE_EQ(tab[3], std::exp(-e / std::exp(h)));
    EXPECT_EQ(tab[4], std::sqrt(0.1 * eps));
    EXPECT_EQ(tab[5], 1.0);
    EXPECT_DOUBLE_EQ(tab[7], std::atan(1.0) * 2.0 * h);
    for (int c = 8; c <= 10; c++)
        EXPECT_EQ(tab[c], 0.0) << "cell " << c;

    // Level 1: the points u = h .. 24h, then the one empty slot of the region.
    for (int i = 1; i <= 24; i++) {
        const int j = 5 + 6 * i;
        ASSERT_TRUE(is_point(tab, j)) << "point " << i;
        const double u = i * h;
        EXPECT_NEAR(std::log(tab[j + 1]), std::asin(1.0) * std::sinh(u), 1e-11 * std::cosh(u)) << "point " << i;
        const double w = std::asin(1.0) * std::cosh(u) * h;
        EXPECT_NEAR(tab[j + 4] / tab[j], w, 1e-14 * w) << "point " << i;
        EXPECT_NEAR(tab[j + 5] / tab[j + 1], w, 1e-14 * w) << "point " << i;
        EXPECT_EQ(tab[j + 2], tab[j] * (4.0 * h)) << "point " << i;
        EXPECT_EQ(tab[j + 3], tab[j + 1] * (4.0 * h)) << "point " << i;
    }
    EXPECT_GT(tab[149 + 1], 1e244);
    EXPECT_LT(tab[149 + 1], 1e245);
    EXPECT_TRUE(is_empty_slot(tab, 155));
}

// Levels 2 to 10: block b of level l starts at the point u = h * t with
// t = (2i - 1) / 2^(l-1); its points come first, empty slots after them.
TEST(QuadratureTable, RefinementBlocksAndBound)
{
    const std::vector<double> tab = build(table_len);
    const double h = tab[6] / 4.0;
    const int blen = 150;
    int start = 161;
    for (int level = 2; level <= 10; level++) {
        const int nblocks = 1 << (level - 2);
        for (int i = 1; i <= nblocks; i++, start += blen) {
            const double t = (2.0 * i - 1.0) / (2.0 * nblocks);
            EXPECT_NEAR(std::log(tab[start + 1]), std::asin(1.0) * std::sinh(h * t), 1e-14)
                << "level " << level << " block " << i;
            int j = start;
            while (j < start + blen && is_point(tab, j))
                j += 6;
            const int npoints = (j - start) / 6;
            EXPECT_GE(npoints, 24) << "level " << level << " block " << i;
            for (; j < start + blen; j += 6)
                ASSERT_TRUE(is_empty_slot(tab, j)) << "level " << level << " block " << i << " slot " << j;
        }
    }
    // The last slot of the last block is that block's empty slot; the points
    // end at cell 76804, and nothing after the last slot is touched.
    EXPECT_EQ(start - 6, 76805);
    EXPECT_TRUE(is_point(tab, 76799));
    EXPECT_TRUE(is_empty_slot(tab, 76805));
    for (int c = 76811; c < table_len; c++)
        ASSERT_TRUE(std::isnan(tab[c])) << "cell " << c;
}

double expneg(double x)
{
    return std::exp(-x);
}

int nan_calls = 0;

double nan_integrand(double)
{
    nan_calls++;
    return nan;
}

// Short bounds, including ones where the first level ends within 12 cells of
// the bound: the builder stays inside, and the table still integrates.
TEST(QuadratureTable, StaysWithinShortBounds)
{
    for (int len : {17, 23, 148, 150, 160, 167, 300, 1000, 5000}) {
        const std::vector<double> tab = build(len, 20);
        for (int c = len; c < len + 20; c++)
            ASSERT_TRUE(std::isnan(tab[c])) << "len " << len << " cell " << c;
        const int last = (int)tab[0];
        ASSERT_LE(last + 5, len - 1) << "len " << len;
        ASSERT_EQ((int)tab[1] % 6, 0) << "len " << len;
        if (len == 160) {
            // All 24 points fit, but within 12 cells of the bound: the region
            // loses its empty slot.
            EXPECT_EQ(tab[1], 144.0);
            EXPECT_TRUE(is_point(tab, 149));
        }
        double result = nan;
        double error_est = nan;
        deinf(expneg, 0.0, tab.data(), &result, &error_est);
        EXPECT_TRUE(std::isfinite(result)) << "len " << len;
        EXPECT_TRUE(std::isfinite(error_est)) << "len " << len;
        if (len >= 1000) {
            EXPECT_NEAR(result, 1.0, 1e-15) << "len " << len;
        }
    }
    // Below one header and one tuple nothing is written at all.
    const std::vector<double> none = build(16, 4);
    for (double cell : none)
        EXPECT_TRUE(std::isnan(cell));
}

struct integral_case {
    const char* name;
    double (*f)(double);
    double a;
    double exact;
};

double invquad(double x)
{
    return 1.0 / (1.0 + x * x);
}

double gauss(double x)
{
    return std::exp(-x * x / 2.0);
}

double singular(double x)
{
    return 1.0 / (std::sqrt(x) * (1.0 + x));
}

double invsquare(double x)
{
    return 1.0 / (x * x);
}

TEST(Quadrature, KnownIntegrals)
{
    const std::vector<double> tab = build(table_len);
    const double pi = std::acos(-1.0);
    const integral_case cases[] = {
        {"exp(-x)", expneg, 0.0, 1.0},
        {"1/(1+x^2)", invquad, 0.0, pi / 2.0},
        {"exp(-x^2/2)", gauss, 0.0, std::sqrt(pi / 2.0)},
        {"1/(sqrt(x)(1+x))", singular, 0.0, pi},
        {"exp(-x) from 2", expneg, 2.0, std::exp(-2.0)},
        {"1/x^2 from 1", invsquare, 1.0, 1.0},
    };
    for (const integral_case& c : cases) {
        double result = nan;
        double error_est = nan;
        deinf(c.f, c.a, tab.data(), &result, &error_est);
        EXPECT_NEAR(result, c.exact, 4e-16 * c.exact) << c.name;
        EXPECT_GE(error_est, 0.0) << c.name;
        EXPECT_LT(error_est, 1e-13 * c.exact) << c.name;
    }
}

std::vector<double> calls;

double recorded_expneg(double x)
{
    calls.push_back(x);
    return std::exp(-x);
}

TEST(Quadrature, FirstEvaluationIsTheCentrePoint)
{
    const std::vector<double> tab = build(table_len);
    for (double a : {0.0, 2.5, -3.0}) {
        calls.clear();
        double result;
        double error_est;
        deinf(recorded_expneg, a, tab.data(), &result, &error_est);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), a + 1.0) << "a = " << a;
        for (double x : calls)
            ASSERT_GE(x, a) << "a = " << a;
    }
}

double zero(double)
{
    return 0.0;
}

TEST(Quadrature, ZeroIntegrand)
{
    const std::vector<double> tab = build(table_len);
    double result = nan;
    double error_est = nan;
    deinf(zero, 0.0, tab.data(), &result, &error_est);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(error_est, 0.0);
}

std::vector<double> log_calls;

// Not integrable at 0: the x- terms never fall below the tail limit, so every
// x- tail runs past the block's last point, and the refinement never settles.
double recorded_log_divergent(double x)
{
    log_calls.push_back(x);
    return x < 1.0 ? 1.0 / x : std::exp(-x);
}

// An empty slot must evaluate at a finite point (the table's unwritten cells
// are NaN here), add nothing and end the tail: the integrand then sees x = 1
// once for the centre and once per region or block that has an empty slot.
TEST(Quadrature, TailsStopAtEmptySlots)
{
    const std::vector<double> tab = build(table_len);
    int empty_regions = 0;
    for (int start = 11; start < 76805; start += 150) {
        if (is_empty_slot(tab, start + 144))
            empty_regions++;
    }
    ASSERT_GT(empty_regions, 1);

    log_calls.clear();
    double result = nan;
    double error_est = nan;
    deinf(recorded_log_divergent, 0.0, tab.data(), &result, &error_est);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_LT(error_est, 0.0);
    int at_one = 0;
    for (double x : log_calls) {
        ASSERT_TRUE(std::isfinite(x));
        if (x == 1.0)
            at_one++;
    }
    EXPECT_EQ(at_one, 1 + empty_regions);
}

// NaN thresholds stop the tails and the refinement: only the centre and the
// first-level pairs (x- above the cut-off, 12 of them) are evaluated, and the
// estimate comes from the converged branch.
TEST(Quadrature, NanIntegrandStopsAfterThePairs)
{
    const std::vector<double> tab = build(table_len);
    nan_calls = 0;
    double result = 0.0;
    double error_est = 0.0;
    deinf(nan_integrand, 0.0, tab.data(), &result, &error_est);
    EXPECT_TRUE(std::isnan(result));
    EXPECT_TRUE(std::isnan(error_est));
    EXPECT_EQ(nan_calls, 1 + 2 * 12);
}

}  // namespace
}  // namespace velmora
