#include "detrend/windowsums.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

#include "detrend/increments.h"
#include "detrend/windowkernels.h"
#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"

namespace velmora {

namespace {

// Below this many additions a second thread costs more than it saves.
constexpr long long parallel_work = 100'000'000;

// Pieces of windows handed out to the threads one at a time, so that a
// thread slowed by other work takes fewer of them.
constexpr int pieces_per_thread = 8;

// Windows summed on one thread between two questions whether to stop (a
// whole number of the widest blocks, 96 windows).
constexpr long long serial_piece = 96 * 4096;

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

// Windows in a block of the chained kernel of the level.
int chainedblock(simd_level level)
{
    return (level == simd_level::avx512 ? 8 : 4) * chained_registers;
}

// Windows [0, count) of the chained scales in whole blocks, split over the
// threads in pieces of whole blocks; returns the windows filled.
long chainedrange(simd_level level, int threads, const double* g, const std::vector<int>& spans,
                  const std::vector<double*>& outs, long count)
{
    const long block = chainedblock(level);
    const long full = count / block * block;
    const int nspans = static_cast<int>(spans.size());
    const int pieces = static_cast<int>(std::min<long>(static_cast<long>(threads) * pieces_per_thread, full / block));
    if (pieces < 1)
        return 0;
    const long piece = (full / block + pieces - 1) / pieces * block;
    std::atomic<long> next{0};
    runparts(std::min(threads, pieces), [&](int) {
        std::vector<double*> shifted(outs.size());
        for (long k = next.fetch_add(1); k * piece < full && !cancelrequested(); k = next.fetch_add(1)) {
            const long first = k * piece;
            const long length = std::min(full, first + piece) - first;
            for (std::size_t i = 0; i < outs.size(); i++)
                shifted[i] = outs[i] + first;
            if (level == simd_level::avx512)
                chainedwindowsums_avx512(g + first, spans.data(), nspans, shifted.data(), length);
            else
                chainedwindowsums_avx2(g + first, spans.data(), nspans, shifted.data(), length);
        }
    });
    return full;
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
        for (long long first = 1; first <= nincr; first += serial_piece) {
            stopifcancelled();
            sumrange(level, grid, scale_pts, incr, static_cast<int>(first),
                     static_cast<int>(std::min<long long>(nincr, first + serial_piece - 1)));
        }
        return;
    }

    // Pieces of a whole number of the widest blocks (96 windows), so that
    // only the last piece leaves windows to the plain loop.
    const int pieces = std::min(threads * pieces_per_thread, std::max(1, nincr / 96));
    const long long piece = ((static_cast<long long>(nincr) + pieces - 1) / pieces + 95) / 96 * 96;
    std::atomic<int> next{0};
    runparts(std::min(threads, pieces), [&](int) {
        for (int k = next.fetch_add(1); static_cast<long long>(k) * piece < nincr && !cancelrequested();
             k = next.fetch_add(1)) {
            const int first = static_cast<int>(k * piece + 1);
            const int last = static_cast<int>(std::min<long long>(nincr, (k + 1) * piece));
            sumrange(level, grid, scale_pts, incr, first, last);
        }
    });
    stopifcancelled();  // a part left its pieces when asked to stop
}

void movingsumsfast(const double* grid, int scale_pts, double* incr, int nincr)
{
    const long long work = static_cast<long long>(nincr) * (scale_pts > 0 ? scale_pts : 0);
    movingsumswith(cpusimd(), (work >= parallel_work) ? enginethreads() : 1, grid, scale_pts, incr, nincr);
}

void movingsumsscales(const double* grid, const int* scales, const int* counts, double* const* incrs, int nscales)
{
    for (int s = 0; s < nscales; s++)
        movingsums(grid, scales[s], incrs[s], counts[s]);
}

void movingsumsscaleswith(simd_level level, int threads, const double* grid, const int* scales, const int* counts,
                          double* const* incrs, int nscales)
{
    // The chain: from the longest scale down, each scale longer than a block
    // and at least a block shorter than the one before.
    const int block = chainedblock(level);
    std::vector<int> order(static_cast<std::size_t>(nscales));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return scales[a] > scales[b]; });
    std::vector<bool> chained(static_cast<std::size_t>(nscales), false);
    std::vector<int> chain;  // scale indices, longest first
    if (level != simd_level::plain) {
        for (int s : order) {
            if (scales[s] > block && counts[s] >= 1 && (chain.empty() || scales[chain.back()] - scales[s] >= block)) {
                chain.push_back(s);
                chained[static_cast<std::size_t>(s)] = true;
            }
        }
    }
    if (chain.size() < 2) {
        chain.clear();
        std::fill(chained.begin(), chained.end(), false);
    }

    // Windows that every chained scale has, together; one-based window w is
    // zero-based d = w - 1 from grid + 1.
    long shared = 0;
    if (!chain.empty()) {
        shared = counts[chain.front()];
        for (int s : chain)
            shared = std::min<long>(shared, counts[s]);
        std::vector<int> spans;
        std::vector<double*> outs;
        for (auto s = chain.rbegin(); s != chain.rend(); ++s) {
            spans.push_back(scales[*s]);
            outs.push_back(incrs[*s] + 1);
        }
        shared = chainedrange(level, threads, grid + 1, spans, outs, shared);
        stopifcancelled();  // a part left its pieces when asked to stop
    }

    // The rest of each chained scale's windows, and the scales outside the
    // chain, one scale at a time.
    for (int s = 0; s < nscales; s++) {
        const long from = chained[static_cast<std::size_t>(s)] ? shared : 0;
        const long left = counts[s] - from;
        if (left < 1)
            continue;
        const long long work = left * static_cast<long long>(scales[s] > 0 ? scales[s] : 0);
        movingsumswith(level, (work >= parallel_work) ? threads : 1, grid + from, scales[s], incrs[s] + from,
                       static_cast<int>(left));
    }
}

void movingsumsscalesfast(const double* grid, const int* scales, const int* counts, double* const* incrs, int nscales)
{
    long long work = 0;
    for (int s = 0; s < nscales; s++)
        work += static_cast<long long>(counts[s] > 0 ? counts[s] : 0) * (scales[s] > 0 ? scales[s] : 0);
    movingsumsscaleswith(cpusimd(), (work >= parallel_work) ? enginethreads() : 1, grid, scales, counts, incrs,
                         nscales);
}

}  // namespace velmora
