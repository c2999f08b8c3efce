// The fast segment detrending against the plain loop, bit for bit: every
// polynomial order up to the tables' limit and past it, both fit methods,
// short and long segments, more segments than one elimination takes, and
// several thread counts; and the same failure where the fit is singular.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "detrend/segments.h"
#include "detrend/segmentsfast.h"
#include "numeric/failurescope.h"
#include "support/random_values.h"

namespace velmora {
namespace {

using testing::heavytailed;

// The residuals, or the message of the failure that stopped the fit.
struct outcome {
    std::vector<double> incr;
    std::string failure;
};

template <class Detrend>
outcome detrendwith(std::vector<double> incr, const Detrend& detrend)
{
    outcome o;
    try {
        failure_scope scope;
        detrend(incr.data());
    } catch (const run_failure& failure) {
        o.failure = failure.what();
    }
    o.incr = std::move(incr);
    return o;
}

bool same(const outcome& a, const outcome& b)
{
    return a.failure == b.failure && a.incr.size() == b.incr.size() &&
           std::memcmp(a.incr.data(), b.incr.data(), a.incr.size() * sizeof(double)) == 0;
}

struct segment_case {
    int scale_pts;
    int nincr;
};

TEST(DetrendSegmentsFast, EqualsThePlainLoopBitForBit)
{
    const segment_case cases[] = {{1, 7},   {2, 10},  {3, 9},    {3, 11},    {4, 40},     {5, 5},
                                  {7, 700}, {100, 3400}, {2500, 7500}, {2, 10000}, {3, 3 * 4097}};
    unsigned seed = 1;
    for (const segment_case& c : cases) {
        const std::vector<double> incr = heavytailed(c.nincr, seed++);
        // The plain loop's own cases (SVD, many terms) only on short series.
        const bool short_series = c.nincr <= 1000;
        for (int terms : {1, 2, 3, 4, 6, 8, 65}) {
            for (int method : {1, 2}) {
                if (!short_series && (terms > 8 || method == 2))
                    continue;
                const outcome plain = detrendwith(incr, [&](double* v) {
                    detrendsegments(v, c.nincr, c.scale_pts, terms, method);
                });
                for (int threads : {1, 2, 3}) {
                    const outcome fast = detrendwith(incr, [&](double* v) {
                        detrendsegmentswith(threads, v, c.nincr, c.scale_pts, terms, method);
                    });
                    ASSERT_TRUE(same(fast, plain))
                        << "scale " << c.scale_pts << ", " << c.nincr << " increments, " << terms << " terms, method "
                        << method << ", " << threads << " threads; failures '" << fast.failure << "' and '"
                        << plain.failure << "'";
                }
            }
        }
    }
}

// Large enough for the segments to be split over threads.
TEST(DetrendSegmentsFast, EqualsThePlainLoopWhenSplitOverThreads)
{
    const int nincr = 100 * 3456;
    const std::vector<double> incr = heavytailed(nincr, 77);
    const outcome plain = detrendwith(incr, [&](double* v) { detrendsegments(v, nincr, 100, 3, 1); });
    for (int threads : {2, 3, 7}) {
        const outcome fast = detrendwith(incr, [&](double* v) { detrendsegmentswith(threads, v, nincr, 100, 3, 1); });
        ASSERT_TRUE(same(fast, plain)) << threads << " threads";
    }
    const outcome automatic = detrendwith(incr, [&](double* v) { detrendsegmentsfast(v, nincr, 100, 3, 1); });
    EXPECT_TRUE(same(automatic, plain));
    EXPECT_EQ(plain.failure, "");
}

// One point per segment cannot carry a line: both stop with the same
// message, before any value changes.
TEST(DetrendSegmentsFast, SingularFitFailsAsThePlainLoopDoes)
{
    const std::vector<double> incr = heavytailed(50, 3);
    const outcome plain = detrendwith(incr, [&](double* v) { detrendsegments(v, 50, 1, 3, 1); });
    const outcome fast = detrendwith(incr, [&](double* v) { detrendsegmentswith(2, v, 50, 1, 3, 1); });
    EXPECT_NE(plain.failure, "");
    EXPECT_TRUE(same(fast, plain)) << fast.failure << " / " << plain.failure;
}

}  // namespace
}  // namespace velmora
