/*
 * Sums |x[k]|^q over one-based x, either in one loop or, for long series, by taking the powers on
 * several threads in chunks of 16384 into per-slot buffers and adding them one by one in ascending
 * k, so the floating-point sum matches the plain loop.
 */
#include "estimate/momentsum.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "numeric/enginethreads.h"
#include "numeric/orderedchunks.h"

namespace velmora {

namespace {

constexpr int chunk_values = 16384;

// Below this many powers a second thread costs more than it saves.
constexpr int parallel_values = 4 * chunk_values;

}  // namespace

double momentsum(const double* x, int n, double q)
{
    double sum = 0.0;
    for (long k = 1; k <= n; k++)
        sum = std::pow(std::fabs(x[k]), q) + sum;
    return sum;
}

double momentsumwith(int threads, const double* x, int n, double q)
{
    if (threads <= 1)
        return momentsum(x, n, q);

    std::vector<double> powers;
    const int slots = 2 * threads;
    try {
        // With 4 threads there are 8 slots, so 131072 doubles; if they cannot be allocated, the
        // plain loop gives the same sum.
        powers.resize(static_cast<std::size_t>(slots) * chunk_values);
    } catch (const std::bad_alloc&) {
        return momentsum(x, n, q);
    }

    double sum = 0.0;
    // Rounds up: n = 40000 gives 3 chunks, the last covering 32769..40000.
    const long long chunks = (static_cast<long long>(n) + chunk_values - 1) / chunk_values;
    orderedchunks(
        chunks, threads, slots,
        [&](long long chunk, int slot) {
            double* out = powers.data() + static_cast<std::size_t>(slot) * chunk_values;
            const long long first = chunk * chunk_values + 1;
            const long long last = std::min<long long>(n, first + chunk_values - 1);
            for (long long k = first; k <= last; k++)
                out[k - first] = std::pow(std::fabs(x[k]), q);
        },
        [&](long long chunk, int slot) {
            const double* in = powers.data() + static_cast<std::size_t>(slot) * chunk_values;
            const long long first = chunk * chunk_values + 1;
            const long long last = std::min<long long>(n, first + chunk_values - 1);
            // Each power is added onto the running sum in the same order as momentsum, which the
            // bit-for-bit match needs.
            for (long long k = first; k <= last; k++)
                sum = in[k - first] + sum;
        });
    return sum;
}

double momentsumfast(const double* x, int n, double q)
{
    // Series shorter than 65536 values take the plain loop.
    return momentsumwith((n >= parallel_values) ? enginethreads() : 1, x, n, q);
}

}  // namespace velmora
