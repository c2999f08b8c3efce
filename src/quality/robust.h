#pragma once

// Robust facts about a series of heartbeat intervals, shared by the data
// checks and the cleaning rules. values[k] is the interval of row k + 1, as
// read; every value must be finite and non-negative.

#include <span>

namespace velmora {

// A median above this means the values are milliseconds.
inline constexpr double millisecond_median_limit = 100.0;

// The median of the values (the mean of the two middle ones for an even
// count); 0 when there are none.
double median(std::span<const double> values);

// The unit decided from the values as a whole: 1000 (milliseconds) when
// their median is above millisecond_median_limit, else 1 (seconds). Unlike
// velmora's unit rule, which looks at the first value only, one odd value
// cannot change it.
double seriesunitfactor(std::span<const double> values);

// True when the first value is more than factor times the median of the
// others: the time from the start of a recording to its first beat, not an
// interval. Needs at least two values.
bool hasleadingoffset(std::span<const double> values, double factor);

}  // namespace velmora
