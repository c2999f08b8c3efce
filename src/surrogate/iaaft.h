#pragma once

#include <random>
#include <span>

namespace velmora {

// Iterative amplitude-adjusted Fourier transform surrogates (T. Schreiber,
// A. Schmitz, Phys. Rev. Lett. 77, 635, 1996): a series with exactly the
// values of the original, in another order, whose amplitude spectrum comes
// close to the original's; what a linear Gaussian process observed through a
// fixed monotone function would give.
//
// Start from a random permutation of the values; then repeat: give the
// series the original's Fourier amplitudes, keeping its phases; give each
// point the original value of the same rank (ties in rank go by position).
// Stop when a step leaves the ranks as they were, or after max_iterations.

// The cap on the iterations, from measurements on the shared recordings:
// cleaned, their surrogates' ranks settle after 17 to 62 iterations, and
// those still moving at 50 change their spectrum distance by less than 0.01
// percentage points before they settle; as read (spikes and gaps included)
// the ranks rarely settle, and the distance moves by at most 0.2 points
// from 50 to 300 iterations (nsr047: 5.90% at 50, 5.79% at 100, 5.74% at
// 300). Each iteration costs two transforms and a sort of the whole series.
inline constexpr int iaaft_iteration_cap = 50;

struct iaaft_outcome {
    int iterations = 0;      // amplitude and rank steps done
    bool converged = false;  // the last step left the ranks unchanged
};

// Writes the surrogate of original (length n >= 1) into surrogate (length
// n), drawing the first permutation from generator. Allocates; throws
// std::bad_alloc when memory runs out.
iaaft_outcome iaaft(std::span<const double> original, std::span<double> surrogate, std::mt19937_64& generator,
                    int max_iterations = iaaft_iteration_cap);

}  // namespace velmora
