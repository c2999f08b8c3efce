/*
 * Checks the intervals argument of the C calls, turning the first bad value into
 * VELMORA_BAD_ARGUMENT with its position counted from 1.
 */
#include "capi/intervals.h"

#include <cmath>
#include <string>

#include "capi/call.h"
#include "fastio/shortest.h"

namespace velmora::capi {

std::span<const double> checkedintervals(const double* intervals, std::size_t n)
{
    // Emptiness is checked before NULL, so n == 0 is reported as empty whatever the pointer.
    if (n == 0)
        throw call_error(VELMORA_BAD_ARGUMENT, "intervals is empty");
    required(intervals, "intervals");
    // The negated >= also refuses NaN.
    for (std::size_t i = 0; i < n; i++)
        if (!(intervals[i] >= 0.0) || !std::isfinite(intervals[i]))
            throw call_error(VELMORA_BAD_ARGUMENT, "interval " + std::to_string(i + 1) + " is " +
                                                       shortest(intervals[i]) +
                                                       ": an interval must be a finite number, not negative");
    return {intervals, n};
}

}  // namespace velmora::capi
