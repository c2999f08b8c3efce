/*
 * Computes a series' Fourier amplitudes through the calling thread's cached transform of its
 * length, and measures how far one series' amplitudes lie from another's.
 */
#include "surrogate/spectrum.h"

#include <algorithm>
#include <cmath>

#include "surrogate/fftplans.h"

namespace velmora {

std::vector<double> amplitudespectrum(std::span<const double> values)
{
    // Returning early keeps length 0 away from forlength, which needs n >= 1.
    if (values.empty())
        return {};
    real_transform& transform = real_transform::forlength(static_cast<int>(values.size()));
    std::copy(values.begin(), values.end(), transform.series().begin());
    transform.forward();
    std::vector<double> amplitudes;
    for (const std::complex<double> z : transform.spectrum())
        amplitudes.push_back(std::sqrt(z.real() * z.real() + z.imag() * z.imag()));
    return amplitudes;
}

double amplitudespectrumdistance(std::span<const double> series, std::span<const double> reference)
{
    const std::vector<double> a = amplitudespectrum(series);
    const std::vector<double> b = amplitudespectrum(reference);
    double difference = 0;
    double norm = 0;
    for (std::size_t k = 1; k < b.size(); k++) {
        difference += (a[k] - b[k]) * (a[k] - b[k]);
        norm += b[k] * b[k];
    }
    // Example: reference amplitudes 0, 3, 4 against series amplitudes 0, 3, 0 give sqrt(16 / 25) =
    // 0.8.
    return norm > 0 ? std::sqrt(difference / norm) : 0.0;
}

}  // namespace velmora
