#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "detrend/normalfit.h"
#include "detrend/onebased_fill.h"
#include "numeric/onebased.h"

namespace velmora {
namespace {

using testing::fatal_report;
using testing::filled_matrix;

TEST(Gaussj, TieGoesToTheLastCandidateOfTheRowScan)
{
    // |(1,2)| and |(2,1)| tie; (2,1) becomes the first pivot, the rows are
    // exchanged, and the matrix is its own inverse again.
    double** a = filled_matrix({{0.0, 1.0}, {1.0, 0.0}});
    double** b = filled_matrix({{2.0}, {3.0}});
    gaussj(a, 2, b, 1);
    EXPECT_EQ(b[1][1], 3.0);
    EXPECT_EQ(b[2][1], 2.0);
    EXPECT_EQ(a[1][1], 0.0);
    EXPECT_EQ(a[1][2], 1.0);
    EXPECT_EQ(a[2][1], 1.0);
    EXPECT_EQ(a[2][2], 0.0);
    release_matrix(a, 1, 2, 1, 2);
    release_matrix(b, 1, 2, 1, 1);

    // Here the pivot order shows in the rounding: taking (1,2) first (strict
    // comparison) or scanning by columns gives 0.29166666666666669 for x1.
    a = filled_matrix({{1.0, -7.0}, {7.0, -1.0}});
    b = filled_matrix({{7.0}, {3.0}});
    gaussj(a, 2, b, 1);
    EXPECT_EQ(b[1][1], 0.29166666666666663);
    EXPECT_EQ(b[2][1], -0.95833333333333337);
    release_matrix(a, 1, 2, 1, 2);
    release_matrix(b, 1, 2, 1, 1);
}

TEST(Gaussj, InverseComesBackInColumnOrderAfterRowExchanges)
{
    // The first pivot, 4 at (2,3), moves row 2 to row 3; the inverse must
    // still come out unscrambled.
    double** a = filled_matrix({{0.0, 2.0, 0.0}, {0.0, 0.0, 4.0}, {1.0, 0.0, 0.0}});
    double** b = filled_matrix({{6.0, 1.0}, {8.0, 0.0}, {5.0, 0.0}});
    gaussj(a, 3, b, 2);
    const double inverse[3][3] = {{0.0, 0.0, 1.0}, {0.5, 0.0, 0.0}, {0.0, 0.25, 0.0}};
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++)
            EXPECT_EQ(a[i][j], inverse[i - 1][j - 1]) << i << "," << j;
    EXPECT_EQ(b[1][1], 5.0);
    EXPECT_EQ(b[2][1], 3.0);
    EXPECT_EQ(b[3][1], 2.0);
    EXPECT_EQ(b[1][2], 0.0);
    EXPECT_EQ(b[2][2], 0.5);
    EXPECT_EQ(b[3][2], 0.0);
    release_matrix(a, 1, 3, 1, 3);
    release_matrix(b, 1, 3, 1, 2);
}

TEST(GaussjDeathTest, ZeroPivotIsSingularMatrix2)
{
    double** a = filled_matrix({{0.0, 0.0}, {0.0, 0.0}});
    double** b = filled_matrix({{1.0}, {1.0}});
    EXPECT_EXIT(gaussj(a, 2, b, 1), ::testing::ExitedWithCode(1), fatal_report("gaussj: Singular Matrix-2"));

    // Rank one: the second pass is left with an exact zero.
    double** c = filled_matrix({{1.0, 2.0}, {2.0, 4.0}});
    EXPECT_EXIT(gaussj(c, 2, b, 1), ::testing::ExitedWithCode(1), fatal_report("gaussj: Singular Matrix-2"));
    release_matrix(a, 1, 2, 1, 2);
    release_matrix(b, 1, 2, 1, 1);
    release_matrix(c, 1, 2, 1, 2);
}

TEST(GaussjDeathTest, NoAdmissiblePivotStopsAtOnceWithSingularMatrix1)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double** a = filled_matrix({{nan}});
    double** b = filled_matrix({{1.0}});
    EXPECT_EXIT(gaussj(a, 1, b, 1), ::testing::ExitedWithCode(1), fatal_report("gaussj: Singular Matrix-1"));

    // The first pass pivots on (1,1) and turns row 2 into NaN; the last pass
    // has no candidate and must not fall back on the first pivot.
    double** c = filled_matrix({{1.0, nan}, {nan, nan}});
    double** d = filled_matrix({{1.0}, {1.0}});
    EXPECT_EXIT(gaussj(c, 2, d, 1), ::testing::ExitedWithCode(1), fatal_report("gaussj: Singular Matrix-1"));
    release_matrix(a, 1, 1, 1, 1);
    release_matrix(b, 1, 1, 1, 1);
    release_matrix(c, 1, 2, 1, 2);
    release_matrix(d, 1, 2, 1, 1);
}

TEST(FitnormalDeathTest, SinglePointWithTwoOrMoreTermsIsSingular)
{
    const double x[2] = {0.0, 1.0};
    const double y[2] = {0.0, 3.0};
    double coef[4];
    double rss;
    for (int nterms = 2; nterms <= 3; nterms++)
        EXPECT_EXIT(fitnormal(x, y, 1, coef, nterms, &rss), ::testing::ExitedWithCode(1),
                    fatal_report("gaussj: Singular Matrix-2"))
            << nterms;
}

}  // namespace
}  // namespace velmora
