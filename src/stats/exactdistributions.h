#pragma once

#include <vector>

namespace velmora {

// The exact null distributions of the two rank statistics, counted by
// recurrence, with their tail probabilities and quantiles computed the way
// R's pwilcox, qwilcox, psignrank and qsignrank compute them (sums over the
// shorter tail, the same guards against rounding), so that p-values and
// interval bounds agree with R's to the last few bits.

// Mann-Whitney U of samples of sizes m and n without ties: the number of
// orderings giving each U = 0 .. m n.
class rank_sum_distribution {
public:
    rank_sum_distribution(int m, int n);
    // P(U <= q), or P(U > q) when lower is false.
    double probability(double q, bool lower) const;
    // The smallest q with P(U <= q) >= p, for p up to 0.5.
    int lowerquantile(double p) const;
    int maximum() const { return m_ * n_; }

private:
    double count(int u) const;  // by the symmetry of the counts about m n / 2
    int m_, n_;
    std::vector<double> counts_;  // of U = 0 .. m n / 2
    double total_;               // (m + n choose n)
};

// Wilcoxon signed-rank V of n differences without ties or zeros: the number
// of sign patterns giving each V = 0 .. n (n + 1) / 2.
class signed_rank_distribution {
public:
    explicit signed_rank_distribution(int n);
    double probability(double q, bool lower) const;
    int lowerquantile(double p) const;
    int maximum() const { return n_ * (n_ + 1) / 2; }

private:
    int n_;
    std::vector<double> counts_;
    double weight_;  // 2^-n
};

}  // namespace velmora
