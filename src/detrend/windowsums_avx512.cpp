#include <immintrin.h>

#include "detrend/windowkernels.h"

// Everything below is compiled for AVX-512; windowsums.cpp calls it only on
// a processor that has it.
#pragma GCC push_options
#pragma GCC target("avx512f")

#include "detrend/windowblocks.h"

namespace velmora {

namespace {

struct lanes512 {
    using vec = __m512d;
    static constexpr int width = 8;
    static vec zero() { return _mm512_setzero_pd(); }
    static vec broadcast(double x) { return _mm512_set1_pd(x); }
    static vec add(vec a, vec b) { return _mm512_add_pd(a, b); }
    static vec addupto(vec a, vec b, int k) { return _mm512_mask_add_pd(a, static_cast<__mmask8>((2u << k) - 1), a, b); }
    static vec addafter(vec a, vec b, int k)
    {
        return _mm512_mask_add_pd(a, static_cast<__mmask8>((0xfeu << k) & 0xffu), a, b);
    }
    static void store(double* out, vec a) { _mm512_storeu_pd(out, a); }
    static void storelane(double* out, vec a, int k) { _mm512_mask_storeu_pd(out, static_cast<__mmask8>(1u << k), a); }
};

}  // namespace

long windowsums_avx512(const double* g, int span, double* out, long count)
{
    // Twelve registers of windows keep both adders busy; shorter spans take
    // smaller blocks.
    if (span >= 96)
        return windowkernel::blocks<lanes512, 12>(g, span, out, count);
    if (span >= 32)
        return windowkernel::blocks<lanes512, 4>(g, span, out, count);
    if (span >= 8)
        return windowkernel::blocks<lanes512, 1>(g, span, out, count);
    return 0;
}

long chainedwindowsums_avx512(const double* g, const int* spans, int nspans, double* const* outs, long count)
{
    return windowkernel::chainedblocks<lanes512, chained_registers>(g, spans, nspans, outs, count);
}

}  // namespace velmora

#pragma GCC pop_options
