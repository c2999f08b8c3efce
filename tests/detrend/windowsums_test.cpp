// The fast moving sums against the plain loop, bit for bit, for every
// instruction set this processor has, several thread counts, and lengths and
// scales around every block size (fewer windows than a block, odd
// remainders, scales just below and above each kernel's minimum).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "detrend/increments.h"
#include "detrend/windowsums.h"
#include "numeric/simdlevel.h"

namespace velmora {
namespace {

std::vector<simd_level> availablelevels()
{
    std::vector<simd_level> levels = {simd_level::plain};
    if (cpusimd() >= simd_level::avx2)
        levels.push_back(simd_level::avx2);
    if (cpusimd() >= simd_level::avx512)
        levels.push_back(simd_level::avx512);
    return levels;
}

// Values of very different sizes, so that any other order of addition gives
// a different sum (checked below), and exactly as many points as the windows
// read, so that AddressSanitizer sees a read past the last one.
std::vector<double> makegrid(int points, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<double> grid(static_cast<std::size_t>(points) + 1);
    for (double& v : grid)
        v = std::ldexp(mantissa(random), exponent(random));
    return grid;
}

bool sameresults(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Every level this processor has, on each thread count, against the plain
// loop.
void expectsameasplain(const std::vector<double>& grid, int scale, int nincr, std::initializer_list<int> thread_counts)
{
    std::vector<double> plain(static_cast<std::size_t>(nincr) + 1, -1.0);
    movingsums(grid.data(), scale, plain.data(), nincr);
    for (simd_level level : availablelevels()) {
        for (int threads : thread_counts) {
            std::vector<double> fast(static_cast<std::size_t>(nincr) + 1, -1.0);
            movingsumswith(level, threads, grid.data(), scale, fast.data(), nincr);
            ASSERT_TRUE(sameresults(fast, plain))
                << simdname(level) << ", " << threads << " threads, scale " << scale << ", " << nincr << " windows";
        }
    }
}

TEST(MovingSumsFast, EqualsThePlainLoopBitForBit)
{
    const int scales[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 47, 48, 49, 95, 96, 97, 100, 250, 1000};
    const int counts[] = {1, 2, 3, 7, 8, 11, 47, 48, 49, 95, 96, 97, 191, 193, 500, 1537};
    unsigned seed = 1;
    for (int scale : scales) {
        for (int nincr : counts) {
            const std::vector<double> grid = makegrid(nincr + scale - 1, seed++);
            expectsameasplain(grid, scale, nincr, {1, 2, 3});
        }
    }
}

// Large enough for the work to be split over threads, in uneven pieces.
TEST(MovingSumsFast, EqualsThePlainLoopWhenSplitOverThreads)
{
    for (int scale : {100, 2500}) {
        const int nincr = 4'000'000 / scale * 3 + 13;
        const std::vector<double> grid = makegrid(nincr + scale - 1, 99);
        expectsameasplain(grid, scale, nincr, {2, 3, 7});
        std::vector<double> plain(static_cast<std::size_t>(nincr) + 1, -1.0);
        movingsums(grid.data(), scale, plain.data(), nincr);
        std::vector<double> automatic(static_cast<std::size_t>(nincr) + 1, -1.0);
        movingsumsfast(grid.data(), scale, automatic.data(), nincr);
        EXPECT_TRUE(sameresults(automatic, plain));
    }
}

// Several scales at once, against the plain loop for each scale: the
// default scan scales on a short grid; scales just above, at and below the
// kernels' block sizes (48 and 96 windows) and a block apart or not; a
// repeated scale; a scale without windows; counts as the increments use
// them and arbitrary ones.
TEST(MovingSumsScales, EqualThePlainLoopForEachScale)
{
    const std::vector<std::vector<int>> scale_sets = {
        {40, 64, 100, 160, 252, 400, 640, 1000, 1600, 2520, 4000},
        {97, 193, 290, 291, 1000},
        {49, 97, 145, 146, 500},
        {96, 192, 288},
        {300, 300, 700},
        {150, 900, 12000},
        {2, 5, 33, 2000},
    };
    unsigned seed = 200;
    for (const std::vector<int>& scales : scale_sets) {
        for (int ngrid : {900, 4099, 20011}) {
            for (bool as_increments : {true, false}) {
                const std::vector<double> grid = makegrid(ngrid, seed++);
                std::mt19937 random(seed);
                const int nscales = static_cast<int>(scales.size());
                std::vector<int> counts;
                for (int scale : scales) {
                    const int most = ngrid - scale + 1;
                    counts.push_back(as_increments ? scale * (ngrid / scale - 1)
                                     : most < 1    ? 0
                                                   : std::uniform_int_distribution<int>(1, most)(random));
                }
                std::vector<std::vector<double>> plain;
                std::vector<double*> plain_outs;
                for (int count : counts) {
                    plain.emplace_back(static_cast<std::size_t>(std::max(count, 0)) + 1, -1.0);
                    plain_outs.push_back(plain.back().data());
                }
                movingsumsscales(grid.data(), scales.data(), counts.data(), plain_outs.data(), nscales);
                for (simd_level level : availablelevels()) {
                    for (int threads : {1, 2, 3}) {
                        std::vector<std::vector<double>> fast;
                        std::vector<double*> fast_outs;
                        for (int count : counts) {
                            fast.emplace_back(static_cast<std::size_t>(std::max(count, 0)) + 1, -1.0);
                            fast_outs.push_back(fast.back().data());
                        }
                        movingsumsscaleswith(level, threads, grid.data(), scales.data(), counts.data(),
                                             fast_outs.data(), nscales);
                        for (int s = 0; s < nscales; s++)
                            ASSERT_TRUE(sameresults(fast[s], plain[s]))
                                << simdname(level) << ", " << threads << " threads, grid " << ngrid << ", scale "
                                << scales[s] << " of set " << &scales - scale_sets.data();
                    }
                }
            }
        }
    }
}

// The data above tells orders of addition apart: summing each window from
// its last point down gives other bits, so the tests would see a kernel
// that reorders.
TEST(MovingSumsFast, TestDataRevealsAnotherOrderOfAddition)
{
    const int scale = 100;
    const int nincr = 200;
    const std::vector<double> grid = makegrid(nincr + scale - 1, 5);
    std::vector<double> plain(nincr + 1, 0.0);
    movingsums(grid.data(), scale, plain.data(), nincr);
    int differing = 0;
    for (int w = 1; w <= nincr; w++) {
        double backwards = 0.0;
        for (int i = scale - 1; i >= 0; i--)
            backwards += grid[w + i];
        differing += (backwards != plain[w]) ? 1 : 0;
    }
    EXPECT_GT(differing, nincr / 2);
}

}  // namespace
}  // namespace velmora
