#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "numeric/run_settings.h"
#include "surrogate/surrogate.h"

namespace velmora {

// What surrogates to compare a series with: how many (0: none), which kind
// and the seed they are drawn from.
struct surrogate_request {
    int count = 0;
    surrogate_kind kind = surrogate_kind::iaaft;
    std::uint64_t seed = 1;
};

// The most surrogates a request may ask for: far beyond what a baseline
// needs (999 give p-values down to 0.001); the lambdas of all are kept until
// the means are taken.
constexpr int most_surrogates = 100000;

// A seed written as a decimal whole number from 0 to 2^64 - 1, digits only;
// false for anything else.
bool parseseed(const std::string& text, std::uint64_t* seed);

// The surrogates' lambda at one scale beside the series' own.
struct surrogate_baseline {
    int analysed = 0;    // surrogates with a lambda at this scale
    double mean = 0.0;   // of their lambdas (valid when analysed >= 1)
    double sd = 0.0;     // sample standard deviation (valid when analysed >= 2)
    double p = 0.0;      // (1 + surrogates with lambda >= the series') / (1 + analysed);
                         // valid when the series' own analysis is ok
    int distances = 0;   // iaaft surrogates whose spectrum distance was measured
    double spectrum_distance = 0.0;  // their median amplitude spectrum distance from the series'
                                     // (see amplitudespectrumdistance); valid when distances >= 1
};

// Makes request.count surrogates of an interval series (a recording's after
// reading and cleaning, or a window's: values in their own unit, divided by
// unit_factor as for resampled_recording) and analyses each at every scale
// exactly as the series itself. originals holds the series' own analysis at
// the same scales, in the same order. Surrogate k is makesurrogate(values,
// kind, {seed, window, k}); the surrogates are made and analysed side by
// side on enginethreads() threads, and their lambdas summed in the order of
// their numbers, so the result does not depend on the thread count. When
// no scale of the series' own is ok, no surrogate is made (each baseline
// has none analysed). When given, done counts the surrogates as they are
// analysed or skipped (for progress).
std::vector<surrogate_baseline> surrogatebaselines(std::span<const double> values, double unit_factor,
                                                   const run_settings& settings, std::span<const double> scales,
                                                   std::span<const scale_analysis> originals,
                                                   const surrogate_request& request, std::uint64_t window = 0,
                                                   std::atomic<long>* done = nullptr);

}  // namespace velmora
