#pragma once

#include "numeric/simdlevel.h"

namespace velmora {

// The fast form of movingsums, with the same result bit for bit: the
// windows are summed side by side in vector registers with the widest
// instruction set the processor has, and split over the engine's threads
// when there are enough of them to gain.
void movingsumsfast(const double* grid, int scale_pts, double* incr, int nincr);

// The same with the instruction set and the thread count given, split over
// that many threads whatever the size (for tests and benchmarks); a level
// the processor lacks must not be asked for.
void movingsumswith(simd_level level, int threads, const double* grid, int scale_pts, double* incr, int nincr);

}  // namespace velmora
