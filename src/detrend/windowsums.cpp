#include "detrend/windowsums.h"

#include <algorithm>
#include <atomic>

#include "detrend/increments.h"
#include "detrend/windowkernels.h"
#include "numeric/enginethreads.h"

namespace velmora {

namespace {

// Below this many additions a second thread costs more than it saves.
constexpr long long parallel_work = 100'000'000;

// Pieces of windows handed out to the threads one at a time, so that a
// thread slowed by other work takes fewer of them.
constexpr int pieces_per_thread = 8;

// incr[first..last] (one-based), by the kernel of the level, and the windows
// its blocks leave over by the plain loop.
void sumrange(simd_level level, const double* grid, int scale_pts, double* incr, int first, int last)
{
    const long count = static_cast<long>(last) - first + 1;
    long done = 0;
    if (level == simd_level::avx512)
        done = windowsums_avx512(grid + first, scale_pts, incr + first, count);
    else if (level == simd_level::avx2)
        done = windowsums_avx2(grid + first, scale_pts, incr + first, count);
    if (done < count)
        movingsums(grid + done + first - 1, scale_pts, incr + done + first - 1, static_cast<int>(count - done));
}

}  // namespace

void movingsumswith(simd_level level, int threads, const double* grid, int scale_pts, double* incr, int nincr)
{
    if (nincr < 1)
        return;
    if (scale_pts < 1) {
        movingsums(grid, scale_pts, incr, nincr);
        return;
    }
    if (threads <= 1) {
        sumrange(level, grid, scale_pts, incr, 1, nincr);
        return;
    }

    // Pieces of a whole number of the widest blocks (96 windows), so that
    // only the last piece leaves windows to the plain loop.
    const int pieces = std::min(threads * pieces_per_thread, std::max(1, nincr / 96));
    const long long piece = ((static_cast<long long>(nincr) + pieces - 1) / pieces + 95) / 96 * 96;
    std::atomic<int> next{0};
    runparts(std::min(threads, pieces), [&](int) {
        for (int k = next.fetch_add(1); static_cast<long long>(k) * piece < nincr; k = next.fetch_add(1)) {
            const int first = static_cast<int>(k * piece + 1);
            const int last = static_cast<int>(std::min<long long>(nincr, (k + 1) * piece));
            sumrange(level, grid, scale_pts, incr, first, last);
        }
    });
}

void movingsumsfast(const double* grid, int scale_pts, double* incr, int nincr)
{
    const long long work = static_cast<long long>(nincr) * (scale_pts > 0 ? scale_pts : 0);
    movingsumswith(cpusimd(), (work >= parallel_work) ? enginethreads() : 1, grid, scale_pts, incr, nincr);
}

}  // namespace velmora
