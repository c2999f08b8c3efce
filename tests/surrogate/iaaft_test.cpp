// IAAFT and shuffle surrogates: exactly the original values, the original's
// amplitude spectrum (IAAFT), and the same surrogate for the same seed and
// number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "quality/cleaning.h"
#include "support/temp_files.h"
#include "surrogate/iaaft.h"
#include "surrogate/spectrum.h"
#include "surrogate/surrogate.h"

namespace velmora {
namespace {

// Intervals of a linear Gaussian process: 0.8 s plus an AR(1) series.
std::vector<double> autoregressive(int n, unsigned seed, double phi = 0.9)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(n));
    double x = 0;
    for (double& v : values) {
        // Each step keeps phi times the last value plus fresh unit noise, so with phi 0.9
        // neighbouring values are strongly correlated. Scaling by 0.02 around 0.8 keeps the values
        // close to 0.8.
        x = phi * x + normal(random);
        v = 0.8 + 0.02 * x;
    }
    return values;
}

// Gaussian noise with a 1/f power spectrum: random phases under
// amplitudes 1/sqrt(f), summed by the definition (the series is short).
std::vector<double> pinknoise(int n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(n), 0.8);
    // Each frequency k from 1 to n/2 gets independent cosine and sine weights with standard
    // deviation 1/sqrt(k), so the power at k falls as 1/k.
    for (int k = 1; k <= n / 2; k++) {
        const double a = normal(random) / std::sqrt(static_cast<double>(k));
        const double b = normal(random) / std::sqrt(static_cast<double>(k));
        for (int j = 0; j < n; j++) {
            // Reducing j * k modulo n before dividing keeps the angle below one full turn.
            const double angle = 2 * M_PI * static_cast<double>(static_cast<long long>(j) * k % n) / n;
            values[static_cast<std::size_t>(j)] += 0.01 * (a * std::cos(angle) + b * std::sin(angle));
        }
    }
    return values;
}

std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

bool samebits(const std::vector<double>& a, const std::vector<double>& b)
{
    // Comparing bytes rather than using == tells apart values that compare equal but differ in
    // bits, such as 0 and -0, and counts a NaN as equal to itself.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(Iaaft, SyntheticLinearSeriesKeepValuesAndSpectrum)
{
    const std::vector<std::vector<double>> series = {autoregressive(2000, 1), autoregressive(1999, 2, 0.5),
                                                     pinknoise(1024, 3)};
    for (const std::vector<double>& original : series) {
        const made_surrogate made = makesurrogate(original, surrogate_kind::iaaft, {5, 0, 0});
        // Sorting both sides checks that the surrogate is exactly a reordering of the original
        // values, with no rounding left over from the Fourier steps.
        EXPECT_EQ(sorted(made.values), sorted(original));
        // A surrogate identical to the original would pass the value and spectrum checks
        // trivially.
        EXPECT_NE(made.values, original);
        const double distance = amplitudespectrumdistance(made.values, original);
        // Printed for the record only; the checks follow.
        std::printf("synthetic series of %zu values: spectrum distance %.4f after %d iterations%s\n",
                    original.size(), distance, made.iterations, made.converged ? " (converged)" : "");
        EXPECT_LT(distance, 0.01);
        EXPECT_GE(made.iterations, 1);
        // The iteration count stays between 1 and the cap whether or not the run converged.
        EXPECT_LE(made.iterations, iaaft_iteration_cap);
    }
}

TEST(Iaaft, SpectrumDistanceFallsFromTheShuffle)
{
    const std::vector<double> original = autoregressive(3000, 4);
    const made_surrogate shuffled = makesurrogate(original, surrogate_kind::shuffle, {5, 0, 0});
    EXPECT_EQ(sorted(shuffled.values), sorted(original));
    // Shuffle surrogates do no iterative matching, so they report zero iterations.
    EXPECT_EQ(shuffled.iterations, 0);
    // A shuffle whitens the spectrum of a correlated series.
    EXPECT_GT(amplitudespectrumdistance(shuffled.values, original), 0.3);
    // A series compared with itself gives a distance of exactly 0, the floor the IAAFT results are
    // measured against.
    EXPECT_EQ(amplitudespectrumdistance(original, original), 0.0);
}

TEST(Iaaft, SameIdSameSurrogateOtherIdOther)
{
    const std::vector<double> original = autoregressive(1500, 6);
    for (const surrogate_kind kind : {surrogate_kind::iaaft, surrogate_kind::shuffle}) {
        // The same three-part id gives bit-identical output, and changing any one of the three
        // parts gives a different surrogate.
        const std::vector<double> a = makesurrogate(original, kind, {9, 0, 3}).values;
        EXPECT_TRUE(samebits(a, makesurrogate(original, kind, {9, 0, 3}).values));
        EXPECT_FALSE(samebits(a, makesurrogate(original, kind, {10, 0, 3}).values));
        EXPECT_FALSE(samebits(a, makesurrogate(original, kind, {9, 1, 3}).values));
        EXPECT_FALSE(samebits(a, makesurrogate(original, kind, {9, 0, 4}).values));
    }
}

TEST(Iaaft, ShortAndConstantSeries)
{
    for (const std::vector<double>& original :
         std::vector<std::vector<double>>{{}, {0.8}, {0.8, 0.9}, {0.7, 0.8, 0.9}, {0.8, 0.8, 0.8, 0.8, 0.8}}) {
        for (const surrogate_kind kind : {surrogate_kind::iaaft, surrogate_kind::shuffle}) {
            const made_surrogate made = makesurrogate(original, kind, {1, 0, 0});
            EXPECT_EQ(sorted(made.values), sorted(original));
        }
    }
}

std::vector<double> readrecording(const std::string& path)
{
    std::ifstream in(path);
    std::vector<double> values;
    double x = 0;
    // Reading stops at end of file or at the first token that is not a number.
    while (in >> x)
        values.push_back(x);
    return values;
}

// Every shared recording, cleaned: the values kept, and the spectrum
// distance and iterations printed for the record. On cleaned healthy
// recordings surrogates come within 2% of the spectrum as a rule: the median
// of all within 2%, none beyond 2.5% (where a surrogate ends depends on its
// start: nsr031's first three end at 2.06%, 1.59% and 2.48%).
TEST(Iaaft, SharedRecordingsCleaned)
{
    std::vector<double> healthy_distances;
    for (const std::string& name : testing::shared_recording_names()) {
        const std::string path = testing::shared_recording(name);
        // GTEST_SKIP returns from the whole test, so one missing file skips every recording.
        if (path.empty())
            GTEST_SKIP() << "the shared recordings are not beside the repository";
        if (name.find("_secs") == std::string::npos)
            continue;  // healthy000_ms holds healthy000_secs in milliseconds
        const std::vector<double> original = cleanintervals(readrecording(path), cleaning_rules{}).intervals;
        // rfind at position 0 tests for a prefix: names starting with "nsr" or "healthy" count as
        // healthy.
        const bool healthy = name.rfind("nsr", 0) == 0 || name.rfind("healthy", 0) == 0;
        std::vector<double> distances;
        // Healthy recordings get three surrogates, numbered 0, 1 and 2. The others get one.
        for (std::uint64_t number = 0; number < (healthy ? 3U : 1U); number++) {
            const made_surrogate made = makesurrogate(original, surrogate_kind::iaaft, {1, 0, number});
            // ASSERT stops the test at the first recording whose surrogate changes any value.
            ASSERT_TRUE(samebits(sorted(made.values), sorted(original))) << name;
            distances.push_back(amplitudespectrumdistance(made.values, original));
            std::printf("%-20s cleaned, %6zu intervals, surrogate %d: spectrum distance %.4f after %d iterations%s\n",
                        name.c_str(), original.size(), static_cast<int>(number), distances.back(), made.iterations,
                        made.converged ? " (converged)" : " (the cap)");
        }
        if (healthy)
            for (const double distance : distances) {
                EXPECT_LT(distance, 0.025) << name;
                healthy_distances.push_back(distance);
            }
    }
    std::sort(healthy_distances.begin(), healthy_distances.end());
    // Seven healthy "_secs" recordings times three surrogates give 21 distances, so element 10 is
    // the median.
    EXPECT_LT(healthy_distances[healthy_distances.size() / 2], 0.02);
}

}  // namespace
}  // namespace velmora
