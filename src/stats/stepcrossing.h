#pragma once

#include <cstddef>
#include <vector>

namespace velmora {

// Order statistics of a set of values without sorting all of them: the
// pairwise differences or Walsh averages behind a rank test's estimate and
// interval can number in the hundreds of thousands.
class order_statistics {
public:
    explicit order_statistics(std::vector<double> values) : values_(std::move(values)) {}
    std::size_t size() const { return values_.size(); }
    // The k-th smallest, from 0.
    double at(std::size_t k);
    // The median: the middle value, or the mean of the two middle ones.
    double median();

private:
    std::vector<double> values_;
};

// Where a normal-approximation rank statistic standardised as R does,
//   g(c) = (c - total / 2 - sign(c - total / 2) / 2) / sigma,
// with c the number of the values (pairwise differences or Walsh averages)
// above a shift d, falls below zq as d rises: the largest count c in
// 0 .. total with g(c) < zq, or -1 when there is none.
long long largestcountbelow(std::size_t total, double sigma, double zq);

}  // namespace velmora
