// The FFT wrapper: both ways of transforming (FFTW's own and the chirp-z
// transform) give the same spectra and invert each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "surrogate/fftplans.h"

namespace velmora {
namespace {

// Gives n values in [-0.5, 0.5) fixed by the seed: the top 53 bits of each draw times 2^-53 give a
// double in [0, 1) without rounding.
std::vector<double> noise(int n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::vector<double> values(static_cast<std::size_t>(n));
    for (double& v : values)
        v = static_cast<double>(random() >> 11) * 0x1.0p-53 - 0.5;
    return values;
}

// The plain sum of the definition.
std::vector<std::complex<double>> dft(const std::vector<double>& x)
{
    const std::size_t n = x.size();
    // A real series has a conjugate-symmetric spectrum, so bins 0 to n/2 hold all of it.
    std::vector<std::complex<double>> out(n / 2 + 1);
    for (std::size_t k = 0; k < out.size(); k++)
        for (std::size_t j = 0; j < n; j++) {
            // Reducing j*k mod n first keeps the angle within one turn, so cos and sin stay
            // accurate for large products; n = 8, j = 5, k = 3 uses 7.
            const double angle = -2 * std::numbers::pi * static_cast<double>((j * k) % n) / static_cast<double>(n);
            out[k] += x[j] * std::complex<double>(std::cos(angle), std::sin(angle));
        }
    return out;
}

TEST(RealTransform, ChirpTakesLengthsWithLargePrimeFactors)
{
    EXPECT_FALSE(real_transform::useschirp(112918));  // 2 x 13 x 43 x 101: nsr047 as read
    EXPECT_TRUE(real_transform::useschirp(112807));   // prime: cleaned nsr047
    EXPECT_TRUE(real_transform::useschirp(1009));
    EXPECT_FALSE(real_transform::useschirp(1024));
    // 997 is prime yet stays direct while prime 1009 takes the chirp-z path.
    EXPECT_FALSE(real_transform::useschirp(997));
    EXPECT_FALSE(real_transform::useschirp(1));
}

TEST(RealTransform, BothWaysMatchTheDefinitionAndInvert)
{
    // The lengths include primes and 1010 = 2 x 5 x 101, and each is forced through both paths
    // whatever useschirp says.
    for (const int n : {1, 2, 3, 8, 97, 1009, 1010, 2017}) {
        const std::vector<double> x = noise(n, static_cast<unsigned>(n));
        const std::vector<std::complex<double>> expected = dft(x);
        for (const bool chirp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "n = " << n << (chirp ? ", chirp-z" : ", direct"));
            real_transform transform(n, chirp);
            std::copy(x.begin(), x.end(), transform.series().begin());
            transform.forward();
            ASSERT_EQ(transform.spectrum().size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); k++)
                EXPECT_LT(std::abs(transform.spectrum()[k] - expected[k]), 1e-11 * n) << "k = " << k;
            transform.backward();
            for (std::size_t j = 0; j < x.size(); j++)
                EXPECT_NEAR(transform.series()[j] / n, x[j], 1e-13 * n) << "j = " << j;
        }
    }
}

}  // namespace
}  // namespace velmora
