#include <immintrin.h>

#include "detrend/windowkernels.h"

namespace velmora {

namespace {

// A block of 8 * R windows d0..d0+8R-1, register r holding windows
// d0+8r..d0+8r+7 in its lanes. Needs span >= 8 * R, so that no window ends
// before the last one of its block has started.
template <int R>
__attribute__((target("avx512f"))) long blocks512(const double* g, int span, double* out, long count)
{
    constexpr long B = 8 * R;
    long d0 = 0;
    for (; d0 + B <= count; d0 += B) {
        const double* p = g + d0;
        __m512d acc[R];
#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            acc[r] = _mm512_setzero_pd();

        // Points p[0..B-1]: register r takes its windows in lane by lane over
        // p[8r..8r+7]; the registers before it hold only started windows.
#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            for (int k = 0; k < 8; k++) {
                const __m512d point = _mm512_set1_pd(p[8 * r + k]);
#pragma GCC unroll 16
                for (int before = 0; before < r; before++)
                    acc[before] = _mm512_add_pd(acc[before], point);
                acc[r] = _mm512_mask_add_pd(acc[r], static_cast<__mmask8>((2u << k) - 1), acc[r], point);
            }
        }

        // Points p[B..span-1] belong to every window of the block.
        for (long j = B; j < span; j++) {
            const __m512d point = _mm512_set1_pd(p[j]);
#pragma GCC unroll 16
            for (int r = 0; r < R; r++)
                acc[r] = _mm512_add_pd(acc[r], point);
        }

        // Points p[span..span+B-2]: register r lets its windows go lane by
        // lane over p[span+8r..span+8r+7]; the registers after it take all.
        // (The last window of the block ends before p[span+B-1].)
#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            const int lanes_left = (r == R - 1) ? 7 : 8;
            for (int k = 0; k < lanes_left; k++) {
                const __m512d point = _mm512_set1_pd(p[span + 8 * r + k]);
                acc[r] = _mm512_mask_add_pd(acc[r], static_cast<__mmask8>((0xfeu << k) & 0xffu), acc[r], point);
#pragma GCC unroll 16
                for (int after = r + 1; after < R; after++)
                    acc[after] = _mm512_add_pd(acc[after], point);
            }
        }

#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            _mm512_storeu_pd(out + d0 + 8 * r, acc[r]);
    }
    return d0;
}

}  // namespace

long windowsums_avx512(const double* g, int span, double* out, long count)
{
    // Twelve registers of windows keep both adders busy; shorter spans take
    // smaller blocks.
    if (span >= 96)
        return blocks512<12>(g, span, out, count);
    if (span >= 32)
        return blocks512<4>(g, span, out, count);
    if (span >= 8)
        return blocks512<1>(g, span, out, count);
    return 0;
}

}  // namespace velmora
