#include <immintrin.h>

#include "detrend/windowkernels.h"

namespace velmora {

namespace {

// Lane masks for the blocks' first and last points: starting[k] keeps lanes
// 0..k, ending[k] lanes k+1..3. A masked-out lane adds +0.0, which leaves a
// sum unchanged: a sum that starts at +0.0 never becomes -0.0.
alignas(32) const long long starting[4][4] = {{-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}, {-1, -1, -1, -1}};
alignas(32) const long long ending[4][4] = {{0, -1, -1, -1}, {0, 0, -1, -1}, {0, 0, 0, -1}, {0, 0, 0, 0}};

// The same blocks as the AVX-512 kernel with four lanes per register.
template <int R>
__attribute__((target("avx2"))) long blocks256(const double* g, int span, double* out, long count)
{
    constexpr long B = 4 * R;
    long d0 = 0;
    for (; d0 + B <= count; d0 += B) {
        const double* p = g + d0;
        __m256d acc[R];
#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            acc[r] = _mm256_setzero_pd();

#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            for (int k = 0; k < 4; k++) {
                const __m256d point = _mm256_set1_pd(p[4 * r + k]);
#pragma GCC unroll 16
                for (int before = 0; before < r; before++)
                    acc[before] = _mm256_add_pd(acc[before], point);
                const __m256d lanes = _mm256_load_pd(reinterpret_cast<const double*>(starting[k]));
                acc[r] = _mm256_add_pd(acc[r], _mm256_and_pd(point, lanes));
            }
        }

        for (long j = B; j < span; j++) {
            const __m256d point = _mm256_set1_pd(p[j]);
#pragma GCC unroll 16
            for (int r = 0; r < R; r++)
                acc[r] = _mm256_add_pd(acc[r], point);
        }

#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            const int lanes_left = (r == R - 1) ? 3 : 4;
            for (int k = 0; k < lanes_left; k++) {
                const __m256d point = _mm256_set1_pd(p[span + 4 * r + k]);
                const __m256d lanes = _mm256_load_pd(reinterpret_cast<const double*>(ending[k]));
                acc[r] = _mm256_add_pd(acc[r], _mm256_and_pd(point, lanes));
#pragma GCC unroll 16
                for (int after = r + 1; after < R; after++)
                    acc[after] = _mm256_add_pd(acc[after], point);
            }
        }

#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            _mm256_storeu_pd(out + d0 + 4 * r, acc[r]);
    }
    return d0;
}

}  // namespace

long windowsums_avx2(const double* g, int span, double* out, long count)
{
    if (span >= 48)
        return blocks256<12>(g, span, out, count);
    if (span >= 16)
        return blocks256<4>(g, span, out, count);
    if (span >= 4)
        return blocks256<1>(g, span, out, count);
    return 0;
}

}  // namespace velmora
