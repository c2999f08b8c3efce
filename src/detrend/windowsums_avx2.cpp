#include <immintrin.h>

#include "detrend/windowkernels.h"

// Everything below is compiled for AVX2; windowsums.cpp calls it only on a
// processor that has it.
#pragma GCC push_options
#pragma GCC target("avx2")

#include "detrend/windowblocks.h"

namespace velmora {

namespace {

// Lane masks: upto[k] keeps lanes 0..k, after[k] lanes k+1..3. A masked-out
// lane adds +0.0, which leaves a sum unchanged: a sum that starts at +0.0
// never becomes -0.0.
alignas(32) const long long upto[4][4] = {{-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}, {-1, -1, -1, -1}};
alignas(32) const long long after[4][4] = {{0, -1, -1, -1}, {0, 0, -1, -1}, {0, 0, 0, -1}, {0, 0, 0, 0}};
alignas(32) const long long only[4][4] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, -1}};

struct lanes256 {
    using vec = __m256d;
    static constexpr int width = 4;
    static vec zero() { return _mm256_setzero_pd(); }
    static vec broadcast(double x) { return _mm256_set1_pd(x); }
    static vec add(vec a, vec b) { return _mm256_add_pd(a, b); }
    static vec masked(vec b, const long long* mask)
    {
        return _mm256_and_pd(b, _mm256_load_pd(reinterpret_cast<const double*>(mask)));
    }
    static vec addupto(vec a, vec b, int k) { return _mm256_add_pd(a, masked(b, upto[k])); }
    static vec addafter(vec a, vec b, int k) { return _mm256_add_pd(a, masked(b, after[k])); }
    static void store(double* out, vec a) { _mm256_storeu_pd(out, a); }
    static void storelane(double* out, vec a, int k)
    {
        _mm256_maskstore_pd(out, _mm256_load_si256(reinterpret_cast<const __m256i*>(only[k])), a);
    }
};

}  // namespace

long windowsums_avx2(const double* g, int span, double* out, long count)
{
    if (span >= 48)
        return windowkernel::blocks<lanes256, 12>(g, span, out, count);
    if (span >= 16)
        return windowkernel::blocks<lanes256, 4>(g, span, out, count);
    if (span >= 4)
        return windowkernel::blocks<lanes256, 1>(g, span, out, count);
    return 0;
}

long chainedwindowsums_avx2(const double* g, const int* spans, int nspans, double* const* outs, long count)
{
    return windowkernel::chainedblocks<lanes256, chained_registers>(g, spans, nspans, outs, count);
}

}  // namespace velmora

#pragma GCC pop_options
