#pragma once

// The block loop of the moving-sum kernels, shared by the instruction sets.
// Each kernel's file includes this after its standard headers and after
// choosing its instruction set with "#pragma GCC target", so that the loop
// is compiled for that set only, and instantiates it with a Lanes type of
// its own:
//
//   Lanes::width                 doubles per register
//   Lanes::vec                   the register type
//   Lanes::zero()                all lanes +0.0
//   Lanes::broadcast(x)          x in every lane
//   Lanes::add(a, b)             a + b, lane by lane
//   Lanes::addupto(a, b, k)      a + b in lanes 0..k, a elsewhere
//   Lanes::addafter(a, b, k)     a + b in lanes k+1.., a elsewhere
//   Lanes::store(out, a)         out[0..width-1] = a
//   Lanes::storelane(out, a, k)  out[k] = lane k of a, nothing else written

namespace velmora::windowkernel {

// The moving sums of several spans, for windows d = 0..count-1 in whole
// blocks of width * R windows: a block of windows d0.., register r holding
// windows d0 + width*r .. d0 + width*r + width-1 in its lanes. Every point of
// the block's reach is broadcast once and added to each window that contains
// it, so that every window adds its own points in ascending order.
// spans[0] < spans[1] < ... < spans[nspans-1], and outs[i] receives the sums
// of spans[i]. A window's sum over a shorter span is the partial sum that
// its sum over the longest span passes through, so each block streams the
// points of the longest span once and takes each shorter span's sums on the
// way, lane by lane, right after the window's last point of that span.
// Needs every span >= width * R (no window ends before the last one of its
// block has started) and, with several spans, spans[0] > width * R and
// spans[i+1] - spans[i] >= width * R (a span's sums are taken while every
// window of the block is adding points, and before the next span's are).
// Returns the windows filled.
template <class Lanes, int R>
long chainedblocks(const double* g, const int* spans, int nspans, double* const* outs, long count)
{
    using vec = typename Lanes::vec;
    constexpr int W = Lanes::width;
    constexpr long B = static_cast<long>(W) * R;
    const int longest = spans[nspans - 1];
    long d0 = 0;
    for (; d0 + B <= count; d0 += B) {
        const double* p = g + d0;
        vec acc[R];
#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            acc[r] = Lanes::zero();

        // Points p[0..B-1]: register r takes its windows in lane by lane over
        // p[W*r..W*r+W-1]; the registers before it hold only started windows.
#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            for (int k = 0; k < W; k++) {
                const vec point = Lanes::broadcast(p[W * r + k]);
#pragma GCC unroll 16
                for (int before = 0; before < r; before++)
                    acc[before] = Lanes::add(acc[before], point);
                acc[r] = Lanes::addupto(acc[r], point, k);
            }
        }

        // Points p[B..longest-1] belong to every window of the block.
        long j = B;
        for (int i = 0; i < nspans; i++) {
            // Points up to the first window's last point of this span (of
            // the longest: up to where the windows start to end)...
            const long stop = (i + 1 < nspans) ? spans[i] - 1 : longest;
            for (; j < stop; j++) {
                const vec point = Lanes::broadcast(p[j]);
#pragma GCC unroll 16
                for (int r = 0; r < R; r++)
                    acc[r] = Lanes::add(acc[r], point);
            }
            if (i + 1 == nspans)
                break;
            // ...then one window of the block completes this span with each
            // point: window W*r + k with point spans[i] - 1 + W*r + k.
            double* out = outs[i] + d0;
#pragma GCC unroll 16
            for (int r = 0; r < R; r++) {
                for (int k = 0; k < W; k++) {
                    const vec point = Lanes::broadcast(p[j]);
#pragma GCC unroll 16
                    for (int all = 0; all < R; all++)
                        acc[all] = Lanes::add(acc[all], point);
                    Lanes::storelane(out + W * r, acc[r], k);
                    j++;
                }
            }
        }

        // Points p[longest..longest+B-2]: register r lets its windows go lane
        // by lane over p[longest+W*r..longest+W*r+W-1]; the registers after
        // it take all. (The last window of the block ends before
        // p[longest+B-1].)
#pragma GCC unroll 16
        for (int r = 0; r < R; r++) {
            const int lanes_left = (r == R - 1) ? W - 1 : W;
            for (int k = 0; k < lanes_left; k++) {
                const vec point = Lanes::broadcast(p[longest + W * r + k]);
                acc[r] = Lanes::addafter(acc[r], point, k);
#pragma GCC unroll 16
                for (int after = r + 1; after < R; after++)
                    acc[after] = Lanes::add(acc[after], point);
            }
        }

        double* out = outs[nspans - 1] + d0;
#pragma GCC unroll 16
        for (int r = 0; r < R; r++)
            Lanes::store(out + W * r, acc[r]);
    }
    return d0;
}

// One span: out[d] = ((0.0 + g[d]) + g[d + 1]) + ... + g[d + span - 1].
template <class Lanes, int R>
long blocks(const double* g, int span, double* out, long count)
{
    return chainedblocks<Lanes, R>(g, &span, 1, &out, count);
}

}  // namespace velmora::windowkernel
