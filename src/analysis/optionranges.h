#pragma once

#include <span>
#include <string>

#include "numeric/run_settings.h"

namespace velmora {

// The analysis options' values that can mean something. velmora-scan and
// the Python module refuse the others before any work (velmora itself takes
// any value, with the stages' effects). Each check returns "" for a usable
// value, else what is wrong and the range that makes sense, in words that
// follow the option's name.

// Histogram bins: 2 to 1000000 (1000000 bins take 24 MB per scale and a
// 35 MB density file; far fewer are ever filled).
constexpr int least_bins = 2;
constexpr int most_bins = 1000000;
std::string binsproblem(long long bins);

// The moment order q: from 0.01 to 10, not 2. At 2 and at 0 the estimator
// divides by zero; below 0.01 its rounding errors, divided by q, outgrow the
// digits printed; above 10 single increments decide the moment.
constexpr double least_moment_order = 0.01;
constexpr double most_moment_order = 10.0;
std::string momentproblem(double q);

// The detrending order: 0 (no detrending) to 100, and at every scale at
// most the points of a segment less 2: a polynomial of order N fits N + 1
// points exactly and leaves only rounding noise as increments.
// Scales as given (seconds; clamped to the shortest scale as the stages
// clamp them) at the settings' resampling interval.
constexpr int most_detrending_order = 100;
std::string orderproblem(long long order, std::span<const double> scales_sec, const run_settings& settings);

}  // namespace velmora
