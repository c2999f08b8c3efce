/*
 * Tests the singular value decomposition pieces. hypotsafe is checked for overflow and underflow.
 * svdcmp overwrites a one-based m x n matrix with U and fills w and V; small cases pin exact
 * signs, and general cases check the factorization identities. svdsolve and fitsvd solve through
 * those factors. A death test shows that svdcmp exits on input that never converges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "detrend/onebased_fill.h"
#include "detrend/polynomial.h"
#include "detrend/svdfit.h"
#include "numeric/onebased.h"

namespace velmora {
namespace {

using testing::fatal_report;
using testing::filled_matrix;

TEST(Hypotsafe, Examples)
{
    EXPECT_EQ(hypotsafe(3.0, 4.0), 5.0);
    EXPECT_EQ(hypotsafe(-4.0, 3.0), 5.0);
    EXPECT_EQ(hypotsafe(0.0, 0.0), 0.0);
    EXPECT_EQ(hypotsafe(0.0, -2.5), 2.5);
    // Squaring 1e200 overflows a double and squaring 3e-200 underflows one, so these results hold
    // only if the plain sum of squares is never formed.
    const double big = hypotsafe(1e200, 1e200);
    EXPECT_NEAR(big / 1e200, std::sqrt(2.0), 1e-15);  // no overflow to inf
    EXPECT_NEAR(hypotsafe(3e-200, 4e-200) / 1e-200, 5.0, 1e-14);  // nor underflow to 0
}

// Zero-based 2 x 2 input with the expected singular values, U and V.
struct diagonal_case {
    double a[2][2];
    double w[2];
    double u[2][2];
    double v[2][2];
};

TEST(Svdcmp, SmallInputsGiveExactFactorsAndSigns)
{
    // In the second case the -4 comes out as w = 4, and its sign is carried by V's second column
    // instead.
    const diagonal_case cases[] = {
        {{{2, 0}, {0, 5}}, {2, 5}, {{-1, 0}, {0, -1}}, {{-1, 0}, {0, -1}}},
        {{{3, 0}, {0, -4}}, {3, 4}, {{-1, 0}, {0, -1}}, {{-1, 0}, {0, 1}}},
        // A zero leading entry counts as non-negative in the reflection's sign.
        {{{0, 1}, {1, 0}}, {1, 1}, {{0, 1}, {-1, 0}}, {{-1, 0}, {0, 1}}},
    };
    for (const auto& c : cases) {
        double** a = filled_matrix({{c.a[0][0], c.a[0][1]}, {c.a[1][0], c.a[1][1]}});
        double* w = vector(1, 2);
        double** v = matrix(1, 2, 1, 2);
        // svdcmp overwrites a with U, which is why the expected U is compared against a.
        svdcmp(a, 2, 2, w, v);
        for (int i = 1; i <= 2; i++) {
            EXPECT_EQ(w[i], c.w[i - 1]) << "w " << i;
            for (int j = 1; j <= 2; j++) {
                EXPECT_EQ(a[i][j], c.u[i - 1][j - 1]) << "U " << i << "," << j;
                EXPECT_EQ(v[i][j], c.v[i - 1][j - 1]) << "V " << i << "," << j;
            }
        }
        release_matrix(a, 1, 2, 1, 2);
        release_vector(w, 1, 2);
        release_matrix(v, 1, 2, 1, 2);
    }
}

// Checks U diag(w) V^T = A, V^T V = I, U^T U = I on the columns with w > 0,
// and w >= 0, for an m x n input.
void expect_decomposition(std::initializer_list<std::initializer_list<double>> rows)
{
    const int m = static_cast<int>(rows.size());
    const int n = static_cast<int>(rows.begin()->size());
    // A second copy is kept because svdcmp overwrites a.
    double** original = filled_matrix(rows);
    double** a = filled_matrix(rows);
    double* w = vector(1, n);
    double** v = matrix(1, n, 1, n);
    svdcmp(a, m, n, w, v);
    for (int j = 1; j <= n; j++)
        EXPECT_GE(w[j], 0.0);
    for (int i = 1; i <= m; i++)
        for (int j = 1; j <= n; j++) {
            double s = 0.0;
            for (int k = 1; k <= n; k++)
                s += a[i][k] * w[k] * v[j][k];
            EXPECT_NEAR(s, original[i][j], 1e-12) << "A " << i << "," << j;
        }
    for (int j = 1; j <= n; j++)
        for (int k = 1; k <= n; k++) {
            double vv = 0.0;
            double uu = 0.0;
            for (int i = 1; i <= n; i++)
                vv += v[i][j] * v[i][k];
            for (int i = 1; i <= m; i++)
                uu += a[i][j] * a[i][k];
            EXPECT_NEAR(vv, j == k ? 1.0 : 0.0, 1e-12) << "VtV " << j << "," << k;
            // Columns of U paired with a zero singular value are left out of the orthonormality
            // check.
            if (w[j] > 0.0 && w[k] > 0.0) {
                EXPECT_NEAR(uu, j == k ? 1.0 : 0.0, 1e-12) << "UtU " << j << "," << k;
            }
        }
    release_matrix(original, 1, m, 1, n);
    release_matrix(a, 1, m, 1, n);
    release_vector(w, 1, n);
    release_matrix(v, 1, n, 1, n);
}

TEST(Svdcmp, ReproducesTallWideAndRankDeficientInputs)
{
    // The three inputs are tall (4 x 3), wide (2 x 4), and rank one (3 x 2, second column twice
    // the first).
    expect_decomposition({{4.0, -1.0, 2.0}, {0.5, 3.0, -2.0}, {1.0, 1.0, 1.0}, {-3.0, 0.25, 6.0}});
    expect_decomposition({{1.0, 2.0, 3.0, 4.0}, {-2.0, 0.5, 1.0, 0.0}});
    expect_decomposition({{1.0, 2.0}, {2.0, 4.0}, {3.0, 6.0}});
}

TEST(Svdcmp, SingleRowOfOnes)
{
    double** a = filled_matrix({{1.0, 1.0, 1.0}});
    double* w = vector(1, 3);
    double** v = matrix(1, 3, 1, 3);
    svdcmp(a, 1, 3, w, v);
    // A single row has rank one: its only nonzero singular value is its norm, sqrt(3), and it
    // lands in position 2, not 1.
    EXPECT_EQ(w[1], 0.0);
    EXPECT_NEAR(w[2], std::sqrt(3.0), 1e-15);
    EXPECT_EQ(w[3], 0.0);
    release_matrix(a, 1, 1, 1, 3);
    release_vector(w, 1, 3);
    release_matrix(v, 1, 3, 1, 3);
}

// Design matrix of x = 1..100 with nterms columns, decomposed.
struct design_svd {
    // Row i of u starts as 1, i, i^2, ... up to nterms columns, and svdcmp then replaces it with
    // U.
    int nterms;
    double** u;
    double* w;
    double** v;
    explicit design_svd(int nt) : nterms(nt), u(matrix(1, 100, 1, nt)), w(vector(1, nt)), v(matrix(1, nt, 1, nt))
    {
        for (int i = 1; i <= 100; i++)
            polybasis(i, u[i], nterms);  // row i is u[i][1..nterms]
        svdcmp(u, 100, nterms, w, v);
    }
    ~design_svd()
    {
        release_matrix(u, 1, 100, 1, nterms);
        release_vector(w, 1, nterms);
        release_matrix(v, 1, nterms, 1, nterms);
    }
};

TEST(Svdcmp, SingularValuesOfTheDefaultSegmentAreNotSorted)
{
    const design_svd five(5);
    // w[4], at about 1.87, is smaller than w[5], at about 29.2, so code that needs the largest or
    // smallest value must search for it rather than take an end.
    const double expected5[5] = {3.4087e8, 480748, 2157.69, 1.86792, 29.2438};
    for (int j = 1; j <= 5; j++)
        EXPECT_NEAR(five.w[j] / expected5[j - 1], 1.0, 1e-5) << j;

    const design_svd six(6);
    // Here the largest value is w[1] and the smallest is w[6]; their ratio, 1.50034 / 3.09845e10,
    // is the roughly 4.8e-11 used below.
    EXPECT_NEAR(six.w[1] / 3.09845e10, 1.0, 1e-5);
    EXPECT_NEAR(six.w[6] / 1.50034, 1.0, 1e-5);
}

TEST(Fitsvd, DropsSingularValuesBelowTheThreshold)
{
    // Data lying wholly along the sixth right singular vector (ratio about
    // 4.8e-11 to the largest) are not fitted at all: the residual is the whole
    // data, |y|^2 = w6^2, and the coefficients stay near zero.
    const design_svd six(6);
    double x[101];
    double y[101];
    double basis[7];
    // y is the design matrix times V's sixth column, which equals w6 times U's unit sixth column,
    // so |y|^2 = w6^2.
    for (int i = 1; i <= 100; i++) {
        x[i] = i;
        polybasis(x[i], basis, 6);
        y[i] = 0.0;
        for (int j = 1; j <= 6; j++)
            y[i] += basis[j] * six.v[j][6];
    }
    double coef[7];
    double rss = -1.0;
    fitsvd(x, y, 100, coef, 6, &rss);
    EXPECT_NEAR(rss, six.w[6] * six.w[6], 1e-6);
    for (int j = 1; j <= 6; j++)
        EXPECT_NEAR(coef[j], 0.0, 1e-7) << j;
}

TEST(Fitsvd, UnderdeterminedFitsGiveTheSmallestNormSolution)
{
    const double x[3] = {0.0, 1.0, 2.0};
    const double y[3] = {0.0, 3.0, 5.0};
    double coef[4];
    double rss = -1.0;

    fitsvd(x, y, 1, coef, 3, &rss);
    EXPECT_NEAR(coef[1], 1.0, 1e-14);
    EXPECT_NEAR(coef[2], 1.0, 1e-14);
    EXPECT_NEAR(coef[3], 1.0, 1e-14);
    EXPECT_NEAR(rss, 0.0, 1e-24);

    // Worked: c1 + c2 + c3 = 3 and c1 + 2c2 + 4c3 = 5. The smallest-norm solution is 2 * (1,1,1) -
    // 3/7 * (1,2,4) = (11/7, 8/7, 2/7).
    fitsvd(x, y, 2, coef, 3, &rss);
    EXPECT_NEAR(coef[1], 11.0 / 7.0, 1e-13);
    EXPECT_NEAR(coef[2], 8.0 / 7.0, 1e-13);
    EXPECT_NEAR(coef[3], 2.0 / 7.0, 1e-13);
    EXPECT_NEAR(rss, 0.0, 1e-24);
}

TEST(Svdsolve, ZeroSingularValueGetsNoComponent)
{
    double** u = filled_matrix({{1.0, 0.0}, {0.0, 1.0}, {0.0, 0.0}});
    double** v = filled_matrix({{0.0, 1.0}, {1.0, 0.0}});
    // Only w[1] and w[2] are used, as one-based values; b and out are one-based too, with 3 rows
    // and 2 columns.
    const double w[3] = {0.0, 0.0, 2.0};  // w[1] = 0
    const double b[4] = {0.0, 4.0, 7.0, 9.0};
    double out[3];
    svdsolve(u, w, v, 3, 2, b, out);
    // proj = (0, 7 / 2); out = V proj. Dividing by w[1] = 0 would spread NaN.
    EXPECT_EQ(out[1], 3.5);
    EXPECT_EQ(out[2], 0.0);
    release_matrix(u, 1, 3, 1, 2);
    release_matrix(v, 1, 2, 1, 2);
}

TEST(SvdcmpDeathTest, NanInputNeverConverges)
{
    double** a = filled_matrix({{1.0, std::numeric_limits<double>::quiet_NaN()}, {2.0, 3.0}});
    double* w = vector(1, 2);
    double** v = matrix(1, 2, 1, 2);
    // The report shows that svdcmp gives up after 30 iterations instead of looping forever on NaN.
    EXPECT_EXIT(svdcmp(a, 2, 2, w, v), ::testing::ExitedWithCode(1),
                fatal_report("no convergence in 30 svdcmp iterations"));
    release_matrix(a, 1, 2, 1, 2);
    release_vector(w, 1, 2);
    release_matrix(v, 1, 2, 1, 2);
}

}  // namespace
}  // namespace velmora
