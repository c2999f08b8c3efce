/*
 * Makes one IAAFT surrogate. The series starts as a shuffle of the original. Each pass then gives
 * it the original's Fourier amplitudes with its own phases, using the calling thread's cached
 * transform of length n, and writes the sorted original values back in the filtered series' rank
 * order. The rank order from the previous pass is kept so that a pass which changes nothing ends
 * the loop.
 */
#include "surrogate/iaaft.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "surrogate/fftplans.h"
#include "surrogate/randomstream.h"
#include "surrogate/rankorder.h"

namespace velmora {

namespace {

double magnitude(std::complex<double> z)
{
    return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
}

}  // namespace

iaaft_outcome iaaft(std::span<const double> original, std::span<double> surrogate, std::mt19937_64& generator,
                    int max_iterations)
{
    const std::size_t n = original.size();
    iaaft_outcome outcome;
    std::copy(original.begin(), original.end(), surrogate.begin());
    shuffleinplace(surrogate, generator);
    // One or two values come back merely shuffled, with zero iterations and converged false.
    if (n < 3)
        return outcome;

    std::vector<double> sorted(original.begin(), original.end());
    std::sort(sorted.begin(), sorted.end());

    real_transform& transform = real_transform::forlength(static_cast<int>(n));
    const std::span<double> series = transform.series();
    const std::span<std::complex<double>> spectrum = transform.spectrum();
    std::copy(original.begin(), original.end(), series.begin());
    transform.forward();
    std::vector<double> amplitudes(spectrum.size());
    for (std::size_t k = 0; k < spectrum.size(); k++)
        amplitudes[k] = magnitude(spectrum[k]);

    // Filled with n, a position no real order holds, so the first pass can never count as
    // converged.
    std::vector<std::size_t> previous(n, n);  // the positions of the values, smallest first
    std::vector<std::size_t> order;
    while (outcome.iterations < max_iterations) {
        outcome.iterations++;
        // The original's amplitudes with the current phases. The inverse
        // transform comes out multiplied by n, which leaves the ranks alone.
        std::copy(surrogate.begin(), surrogate.end(), series.begin());
        transform.forward();
        for (std::size_t k = 0; k < spectrum.size(); k++) {
            const double current = magnitude(spectrum[k]);
            // A zero bin has no phase to keep, so it gets the original amplitude as a real number.
            spectrum[k] = current > 0 ? spectrum[k] * (amplitudes[k] / current) : std::complex<double>(amplitudes[k]);
        }
        transform.backward();

        // The original's values by the ranks of the filtered series.
        rankorder(series, order);
        for (std::size_t r = 0; r < n; r++)
            surrogate[order[r]] = sorted[r];
        // Equal orders mean the surrogate just written is the one this pass started from, so every
        // further pass would repeat it.
        if (order == previous) {
            outcome.converged = true;
            break;
        }
        // The swap reuses both buffers; rankorder resizes and overwrites order on the next pass.
        std::swap(order, previous);
    }
    return outcome;
}

}  // namespace velmora
