// Surrogate baselines of lambda: calibrated on linear Gaussian series (where
// lambda holds nothing beyond chance), sharp on a series with log-normally
// modulated variance (what lambda detects), and the same whatever the
// number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "analysis/recording.h"
#include "analysis/surrogatebaseline.h"
#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"
#include "numeric/run_settings.h"

namespace velmora {
namespace {

// 0.8 s plus an AR(1) series: a linear Gaussian process.
std::vector<double> autoregressive(int n, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(n));
    double x = 0;
    for (double& v : values) {
        // With coefficient 0.9 and unit noise, x has stationary variance 1 / (1 - 0.81), about
        // 5.26, so its sd is about 2.29 and the intervals spread by about 0.046 s around 0.8 s; x
        // starts at 0, so the first values are narrower.
        x = 0.9 * x + normal(random);
        v = 0.8 + 0.02 * x;
    }
    return values;
}

// Gaussian noise times exp of a slowly varying Gaussian process: the
// intervals' spread changes over minutes, as lambda's model has it.
std::vector<double> modulated(int n, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(n));
    double w = 0;
    // A coefficient of 0.995 keeps w correlated over about 1 / (1 - 0.995) = 200 intervals, some
    // 160 s at 0.8 s each, which is how the spread comes to change over minutes.
    const double phi = 0.995;
    for (double& v : values) {
        w = phi * w + std::sqrt(1 - phi * phi) * normal(random);  // unit variance
        // Each step draws twice from the same generator, first for w and then for the noise; with
        // w at +1 or -1 the noise sd is 0.03 times e^0.8 or e^-0.8, about 0.067 or 0.013 s.
        v = 0.8 + 0.03 * normal(random) * std::exp(0.8 * w);
    }
    return values;
}

// Compares the stored bytes rather than using ==, so the checks demand identical results: 0.0 and
// -0.0 differ here, and two NaNs with the same bits agree.
bool samebits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct compared {
    std::vector<scale_analysis> originals;
    std::vector<surrogate_baseline> baselines;
};

// Analyses the series at each scale first, with default settings and unit factor 1, then hands
// those analyses to surrogatebaselines together with the count, the kind iaaft and the seed; entry
// s of both vectors belongs to scale s.
compared compare(const std::vector<double>& values, const std::vector<double>& scales, int count,
                 std::uint64_t seed)
{
    const run_settings settings;
    compared result;
    resampled_recording recording(values, 1.0, settings);
    for (const double scale : scales)
        result.originals.push_back(analysescale(recording, scale, settings, false));
    result.baselines = surrogatebaselines(values, 1.0, settings, scales, result.originals,
                                          {count, surrogate_kind::iaaft, seed});
    return result;
}

TEST(SurrogateBaseline, LinearGaussianSeriesAreNotSignificant)
{
    // 40 series of 1200 intervals (16 minutes), 39 surrogates each, at 25 s.
    int significant = 0;
    double bias = 0;
    double lambdas = 0;
    for (std::uint64_t series = 0; series < 40; series++) {
        const compared c = compare(autoregressive(1200, 100 + series), {25}, 39, 1);
        ASSERT_TRUE(c.originals[0].ok);
        ASSERT_EQ(c.baselines[0].analysed, 39);
        // The bool adds 1 for each p below 0.05; at a 5% rate forty series would give about 2, and
        // the check below allows up to 8. Bias and mean lambda are only printed.
        significant += c.baselines[0].p < 0.05;
        bias += c.baselines[0].mean - c.originals[0].lambda;
        lambdas += c.originals[0].lambda;
    }
    std::printf("linear series: %d of 40 with p below 0.05 at 25 s; mean of (surrogate mean lambda - lambda) "
                "%.4f (mean lambda %.4f)\n",
                significant, bias / 40, lambdas / 40);
    EXPECT_LE(significant, 8);
}

TEST(SurrogateBaseline, ModulatedVarianceStandsAboveEverySurrogate)
{
    const std::vector<double> scales = {10, 16, 25};
    const compared c = compare(modulated(3000, 7), scales, 99, 1);
    for (std::size_t s = 0; s < scales.size(); s++) {
        ASSERT_TRUE(c.originals[s].ok);
        std::printf("modulated series at %g s: lambda %.4f, surrogates %.4f +- %.4f, p %.4f\n", scales[s],
                    c.originals[s].lambda, c.baselines[s].mean, c.baselines[s].sd, c.baselines[s].p);
        EXPECT_EQ(c.baselines[s].analysed, 99);
        // 0.01 equals 1 / (99 + 1): the test expects the original to stand above all 99 surrogates
        // at every scale.
        EXPECT_DOUBLE_EQ(c.baselines[s].p, 0.01) << scales[s] << " s";
    }
}

TEST(SurrogateBaseline, SameNumbersOnOneThreadAndOnSeveral)
{
    const std::vector<double> values = modulated(1500, 8);
    const std::vector<double> scales = {10, 25, 100};
    // The thread count is global and is set before each compare, so the two baselines differ only
    // in how many threads made them and, with the same seed 3, must agree bit for bit.
    setenginethreads(1);
    const compared one = compare(values, scales, 9, 3);
    setenginethreads(3);
    const compared several = compare(values, scales, 9, 3);
    setenginethreads(0);
    for (std::size_t s = 0; s < scales.size(); s++) {
        const surrogate_baseline& a = one.baselines[s];
        const surrogate_baseline& b = several.baselines[s];
        EXPECT_TRUE(a.analysed == b.analysed && samebits(a.mean, b.mean) && samebits(a.sd, b.sd) &&
                    samebits(a.p, b.p));
        EXPECT_EQ(one.baselines[s].analysed, 9);
    }
    const compared other_seed = compare(values, scales, 9, 4);
    EXPECT_NE(one.baselines[0].mean, other_seed.baselines[0].mean);
}

TEST(SurrogateBaseline, ScalesTooLongForTheSeriesHaveNoSurrogates)
{
    // 300 intervals of about 0.8 s cover some 240 s, so the 5000 s scale fails in the original
    // analysis and gets no surrogates, while 10 s gets all 5; a count of 0 gives none at any
    // scale.
    const compared c = compare(autoregressive(300, 1), {10, 5000}, 5, 1);
    EXPECT_EQ(c.baselines[0].analysed, 5);
    EXPECT_FALSE(c.originals[1].ok);
    EXPECT_EQ(c.baselines[1].analysed, 0);
    const compared none = compare(autoregressive(300, 1), {10}, 0, 1);
    EXPECT_EQ(none.baselines[0].analysed, 0);
}

// Asked to stop while the surrogates are analysed on several threads (most
// often inside a surrogate's scales), the baseline stops on the calling
// thread with run_cancelled; no part lets it escape.
TEST(SurrogateBaseline, StopsWhenAskedWhileSurrogatesAreAnalysed)
{
    const std::vector<double> values = autoregressive(4000, 3);
    std::vector<double> scales;
    for (int s = 10; s <= 400; s += 10)
        scales.push_back(s);
    const run_settings settings;
    const resampled_recording recording(values, 1.0, settings);
    std::vector<scale_analysis> originals;
    for (const double scale : scales)
        originals.push_back(analysescale(recording, scale, settings, false));
    const int saved = enginethreads();
    setenginethreads(2);
    for (int attempt = 0; attempt < 5; attempt++) {
        cancel_flag flag;
        std::atomic<long> done{0};
        // The stopper spins until done, which the run advances as surrogates finish, reaches 1,
        // then raises the flag while the run is meant to be still going; five attempts cover
        // differences in scheduling.
        std::thread stopper([&] {
            while (done.load() < 1)
                std::this_thread::yield();
            flag.request();
        });
        bool stopped = false;
        {
            // The scope ties the flag to this thread for the call, and run_cancelled must arrive
            // here, on the calling thread, whatever worker saw the request.
            const cancellation_scope scope(&flag);
            try {
                surrogatebaselines(values, 1.0, settings, scales, originals, {64, surrogate_kind::shuffle, 1}, 0, &done);
            } catch (const run_cancelled&) {
                stopped = true;
            }
        }
        // Joined before the checks and before flag and done leave scope at the end of the
        // iteration, since the stopper holds references to both.
        stopper.join();
        EXPECT_TRUE(stopped);
        // Fewer than 64 finished surrogates shows the run stopped early rather than throwing after
        // all were done.
        EXPECT_LT(done.load(), 64);
    }
    setenginethreads(saved);
}

}  // namespace
}  // namespace velmora
