#pragma once

#include "numeric/simdlevel.h"

namespace velmora {

// The fast form of movingsums, with the same result bit for bit: the
// windows are summed side by side in vector registers with the widest
// instruction set the processor has, and split over the engine's threads
// when there are enough of them to gain. The fast forms ask between pieces
// of windows whether the computation is to stop (numeric/cancellation.h)
// and throw run_cancelled if so.
void movingsumsfast(const double* grid, int scale_pts, double* incr, int nincr);

// The same with the instruction set and the thread count given, split over
// that many threads whatever the size (for tests and benchmarks); a level
// the processor lacks must not be asked for.
void movingsumswith(simd_level level, int threads, const double* grid, int scale_pts, double* incr, int nincr);

// The moving sums of several scales over one grid: for each s,
// incrs[s][1..counts[s]] as movingsums(grid, scales[s], incrs[s], counts[s])
// fills them. The plain form is that loop over the scales.
void movingsumsscales(const double* grid, const int* scales, const int* counts, double* const* incrs, int nscales);

// The fast form, with the same result bit for bit: a window's sum over a
// shorter scale is a partial sum of its sum over a longer one, so the scales
// that are far enough apart are summed together, each window streaming its
// points once (see chainedblocks); the others as movingsumsfast does.
void movingsumsscalesfast(const double* grid, const int* scales, const int* counts, double* const* incrs, int nscales);

// The same with the instruction set and thread count given.
void movingsumsscaleswith(simd_level level, int threads, const double* grid, const int* scales, const int* counts,
                          double* const* incrs, int nscales);

}  // namespace velmora
