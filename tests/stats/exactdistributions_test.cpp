#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/exactdistributions.h"

namespace velmora {
namespace {

// The counts of U by the textbook recurrence on the last value: it is
// either the largest (adding n to U) or not, f(m, n, k) = f(m - 1, n, k - n)
// + f(m, n - 1, k).
std::vector<double> countsbyrecurrence(int m, int n)
{
    // table[i][j] holds the counts for sizes i and j.
    std::vector<std::vector<std::vector<double>>> table(m + 1, std::vector<std::vector<double>>(n + 1));
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= n; ++j) {
            std::vector<double>& c = table[i][j];
            c.assign(static_cast<std::size_t>(i * j + 1), 0.0);
            if (i == 0 || j == 0) {
                c[0] = 1.0;
                continue;
            }
            for (int k = 0; k <= i * j; ++k) {
                if (k - j >= 0 && k - j <= (i - 1) * j)
                    c[k] += table[i - 1][j][k - j];
                if (k <= i * (j - 1))
                    c[k] += table[i][j - 1][k];
            }
        }
    return table[m][n];
}

TEST(ExactDistributions, RankSumTailsMatchTheRecurrenceForEverySizePair)
{
    for (const auto& [m, n] : std::vector<std::pair<int, int>>{{1, 1}, {1, 7}, {3, 3}, {6, 7}, {12, 5}, {20, 23}}) {
        const std::vector<double> counts = countsbyrecurrence(m, n);
        double total = 0.0;
        for (double c : counts)
            total += c;
        const rank_sum_distribution null(m, n);
        double lower = 0.0;
        for (int q = 0; q < m * n; ++q) {
            lower += counts[q];
            SCOPED_TRACE(testing::Message() << "m " << m << ", n " << n << ", q " << q);
            EXPECT_NEAR(null.probability(q, true), lower / total, 1e-14 * std::max(1.0, lower / total));
            EXPECT_NEAR(null.probability(q, false), (total - lower) / total, 1e-13);
        }
        EXPECT_EQ(null.probability(m * n, true), 1.0);
        EXPECT_EQ(null.probability(-1, true), 0.0);
    }
}

TEST(ExactDistributions, LargestSizesKeepTheTailsExact)
{
    // 49 and 49: the counts pass 2^53 in the middle; the tails the tests use
    // stay exact: P(U = 0) = 1 / choose(98, 49), P(U <= 1) twice that.
    const rank_sum_distribution null(49, 49);
    const double choose = 2.5477612258980857e28;
    EXPECT_NEAR(null.probability(0, true) * choose, 1.0, 1e-12);
    EXPECT_NEAR(null.probability(1, true) * choose, 2.0, 1e-12);
    EXPECT_NEAR(null.probability(49 * 49 - 1, false) * choose, 1.0, 1e-12);
    // Symmetry about m n / 2: P(U <= k) = P(U >= m n - k).
    for (int k : {3, 100, 700, 1150})
        EXPECT_NEAR(null.probability(k, true), null.probability(49 * 49 - k - 1, false),
                    1e-12 * null.probability(k, true))
            << k;
}

TEST(ExactDistributions, SignedRankMatchesEnumeratingEverySignPattern)
{
    const int n = 12;
    std::vector<double> counts(n * (n + 1) / 2 + 1, 0.0);
    for (unsigned pattern = 0; pattern < (1u << n); ++pattern) {
        int v = 0;
        for (int r = 1; r <= n; ++r)
            if (pattern & (1u << (r - 1)))
                v += r;
        counts[v] += 1;
    }
    const signed_rank_distribution null(n);
    double lower = 0.0;
    for (int q = 0; q < null.maximum(); ++q) {
        lower += counts[q];
        EXPECT_NEAR(null.probability(q, true), lower / 4096, 1e-15) << q;
        EXPECT_NEAR(null.probability(q, false), 1 - lower / 4096, 1e-15) << q;
    }
}

TEST(ExactDistributions, QuantilesAreRsForTheIntervalsTails)
{
    // R: qwilcox(0.025, 6, 7) = 7, qwilcox(0.05, 3, 4) = 1, qwilcox(0.025, 2, 2) = 0;
    // qsignrank(0.025, 10) = 9, qsignrank(0.05, 20) = 61.
    EXPECT_EQ(rank_sum_distribution(6, 7).lowerquantile(0.025), 7);
    EXPECT_EQ(rank_sum_distribution(3, 4).lowerquantile(0.05), 1);
    EXPECT_EQ(rank_sum_distribution(2, 2).lowerquantile(0.025), 0);
    EXPECT_EQ(signed_rank_distribution(10).lowerquantile(0.025), 9);
    EXPECT_EQ(signed_rank_distribution(20).lowerquantile(0.05), 61);
}

}  // namespace
}  // namespace velmora
