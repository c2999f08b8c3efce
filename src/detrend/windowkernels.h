#pragma once

// The vector kernels of the moving sums, one per instruction set; only
// windowsums.cpp calls them, after checking that the processor has the set.
//
// Each fills out[d] = ((0.0 + g[d]) + g[d + 1]) + ... + g[d + span - 1] for
// d = 0..count-1 in whole blocks of windows and returns how many windows it
// filled (a multiple of its block; 0 when span is shorter than any block).
// A block holds its windows in vector registers while the points stream
// past: each point is broadcast and added to every window of the block that
// contains it, so that every window still adds its own points one by one in
// ascending order.

namespace velmora {

long windowsums_avx512(const double* g, int span, double* out, long count);
long windowsums_avx2(const double* g, int span, double* out, long count);

// The sums of several spans at once (spans ascending, outs[i] for spans[i]),
// each window streaming the points of the longest span once and giving each
// shorter span's sum on the way. Blocks of chained_registers registers of
// windows (96 with AVX-512, 48 with AVX2); the spans must be longer than a
// block and at least a block apart.
constexpr int chained_registers = 12;
long chainedwindowsums_avx512(const double* g, const int* spans, int nspans, double* const* outs, long count);
long chainedwindowsums_avx2(const double* g, const int* spans, int nspans, double* const* outs, long count);

}  // namespace velmora
