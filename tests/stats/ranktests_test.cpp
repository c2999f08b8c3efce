#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/auc.h"
#include "stats/kruskalwallis.h"
#include "stats/mannwhitney.h"
#include "stats/signedrank.h"

namespace velmora {
namespace {

// The numbers of the tests against R (tests/compare/against_r.R) cover
// every path; these are the cases where no number can be had.

TEST(RankTests, SmallExactCaseAsR)
{
    // R: wilcox.test(c(1.1, 2.2, 3.3), c(0.5, 4.4, 5.5, 6.6), conf.int = TRUE):
    // W = 3, p = 0.4, interval -5.5 .. 2.8, estimate -2.75.
    const rank_test t = mannwhitney(std::vector<double>{1.1, 2.2, 3.3}, std::vector<double>{0.5, 4.4, 5.5, 6.6}, 0.95);
    EXPECT_TRUE(t.exact);
    EXPECT_EQ(t.statistic, 3);
    EXPECT_NEAR(t.p, 0.4, 1e-15);
    EXPECT_DOUBLE_EQ(t.low, 0.5 - 6.0);
    EXPECT_DOUBLE_EQ(t.high, 3.3 - 0.5);
    EXPECT_DOUBLE_EQ(t.estimate, -2.75);
    EXPECT_EQ(t.note, "");
    // Two and two values cannot reach 95% (R warns): the note says what the
    // interval covers, 1 - 2 / 6.
    const rank_test few = mannwhitney(std::vector<double>{1, 2}, std::vector<double>{3, 4}, 0.95);
    EXPECT_NE(few.note.find("covers 0.666667"), std::string::npos) << few.note;
}

TEST(RankTests, EveryValueTheSameGivesNaNWithAReason)
{
    const std::vector<double> same = {0.4, 0.4, 0.4};
    const rank_test t = mannwhitney(same, same, 0.95);
    EXPECT_FALSE(t.exact);
    EXPECT_TRUE(std::isnan(t.p));
    EXPECT_TRUE(std::isnan(t.low) && std::isnan(t.high));
    EXPECT_FALSE(t.note.empty());

    const rank_test paired = signedrank(same, same, 0.95);
    EXPECT_TRUE(std::isnan(paired.p) && std::isnan(paired.estimate));
    EXPECT_FALSE(paired.note.empty());

    const kruskal_wallis kw = kruskalwallis({same, same, same});
    EXPECT_TRUE(std::isnan(kw.h) && std::isnan(kw.p));
    EXPECT_EQ(kw.df, 2);
}

TEST(RankTests, KruskalWallisAsR)
{
    // R: kruskal.test(list(c(1, 2, 3), c(2, 3, 4, 5), c(6, 7))):
    // 5.536723 on 2 degrees of freedom, p = 0.06276476.
    const std::vector<double> a = {1, 2, 3}, b = {2, 3, 4, 5}, c = {6, 7};
    const kruskal_wallis kw = kruskalwallis({a, b, c});
    EXPECT_NEAR(kw.h, 5.536723, 1e-6);
    EXPECT_NEAR(kw.p, 0.06276476, 1e-8);
}

TEST(RankTests, SeparatedGroupsHaveAnAucOfOneWithoutSpread)
{
    const auc_interval auc = delongauc(std::vector<double>{5, 6, 7}, std::vector<double>{1, 2}, 0.95);
    EXPECT_EQ(auc.auc, 1.0);
    EXPECT_EQ(auc.se, 0.0);
    EXPECT_EQ(auc.low, 1.0);
    EXPECT_EQ(auc.high, 1.0);
}

TEST(RankTests, RankBiserialSpansMinusOneToOne)
{
    EXPECT_EQ(rankbiserial(0, 5), -1.0);
    EXPECT_EQ(rankbiserial(15, 5), 1.0);
    EXPECT_EQ(rankbiserial(7.5, 5), 0.0);
}

}  // namespace
}  // namespace velmora
