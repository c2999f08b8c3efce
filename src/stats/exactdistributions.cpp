#include "stats/exactdistributions.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// R's form of a lower- or upper-tail result from a lower-tail sum p.
double tailvalue(double p, bool lower)
{
    return lower ? p : (0.5 - p + 0.5);
}

}  // namespace

rank_sum_distribution::rank_sum_distribution(int m, int n) : m_(m), n_(n)
{
    // The counts are the coefficients of the Gaussian binomial
    //   prod_{i=1..m} (1 - z^(n+i)) / (1 - z^i),
    // built one factor at a time: the product so far is always a polynomial
    // of degree i n. A coefficient depends only on those of lower powers, so
    // the lower half, which is all the tails need, stays exact in doubles
    // up to 2^53 and accurate to rounding beyond.
    const int top = m * n;
    std::vector<double> c(static_cast<std::size_t>(top + n + m + 1), 0.0);
    c[0] = 1.0;
    int degree = 0;
    for (int i = 1; i <= m; ++i) {
        const int shift = n + i;
        for (int k = degree + shift; k >= shift; --k)
            c[k] -= c[k - shift];
        degree += n;
        for (int k = i; k <= degree; ++k)
            c[k] += c[k - i];
        // The prefix sums stop at the quotient's degree; the product's
        // coefficients above it are no part of the quotient.
        std::fill(c.begin() + degree + 1, c.begin() + degree + i + 1, 0.0);
    }
    counts_.assign(c.begin(), c.begin() + top / 2 + 1);
    total_ = 0.0;
    for (int u = 0; u <= top; ++u)
        total_ += count(u);
}

double rank_sum_distribution::count(int u) const
{
    const int top = m_ * n_;
    if (u < 0 || u > top)
        return 0.0;
    return counts_[static_cast<std::size_t>(u <= top / 2 ? u : top - u)];
}

double rank_sum_distribution::probability(double q, bool lower) const
{
    q = std::floor(q + 1e-7);
    const double top = static_cast<double>(m_) * n_;
    if (q < 0.0)
        return tailvalue(0.0, lower);
    if (q >= top)
        return tailvalue(1.0, lower);
    double p = 0.0;
    if (q <= top / 2) {
        for (int i = 0; i <= static_cast<int>(q); ++i)
            p += count(i) / total_;
    } else {
        q = top - q;
        for (int i = 0; i < static_cast<int>(q); ++i)
            p += count(i) / total_;
        lower = !lower;
    }
    return tailvalue(p, lower);
}

int rank_sum_distribution::lowerquantile(double p) const
{
    const double target = p - 10 * DBL_EPSILON;
    double sum = 0.0;
    int q = 0;
    for (;; ++q) {
        sum += count(q) / total_;
        if (sum >= target || q >= maximum())
            return q;
    }
}

signed_rank_distribution::signed_rank_distribution(int n) : n_(n)
{
    // Subsets of the ranks 1 .. n by their sum, one rank at a time.
    counts_.assign(static_cast<std::size_t>(maximum() + 1), 0.0);
    counts_[0] = 1.0;
    for (int rank = 1; rank <= n; ++rank)
        for (int k = rank * (rank + 1) / 2; k >= rank; --k)
            counts_[k] += counts_[k - rank];
    weight_ = std::exp(-n * M_LN2);
}

double signed_rank_distribution::probability(double q, bool lower) const
{
    q = std::nearbyint(q + 1e-7);
    const double top = static_cast<double>(n_) * (n_ + 1) / 2;
    if (q < 0.0)
        return tailvalue(0.0, lower);
    if (q >= top)
        return tailvalue(1.0, lower);
    double p = 0.0;
    if (q <= static_cast<double>(n_) * (n_ + 1) / 4) {
        for (int i = 0; i <= static_cast<int>(q); ++i)
            p += counts_[i] * weight_;
    } else {
        q = top - q;
        for (int i = 0; i < static_cast<int>(q); ++i)
            p += counts_[i] * weight_;
        lower = !lower;
    }
    return tailvalue(p, lower);
}

int signed_rank_distribution::lowerquantile(double p) const
{
    const double target = p - 10 * DBL_EPSILON;
    double sum = 0.0;
    int q = 0;
    for (;; ++q) {
        sum += counts_[q] * weight_;
        if (sum >= target || q >= maximum())
            return q;
    }
}

}  // namespace velmora
