#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace velmora {

// The random numbers behind every surrogate. std::mt19937_64's raw output is
// fixed by the C++ standard; the standard's distributions are not (each
// library maps the raw output differently), so indices are drawn by the
// mapping below and nothing else.

// The generator for surrogate `number` (0, 1, ...) of a series, seeded with
// one 64-bit value made from the user's seed, a fingerprint of the series'
// values (their bit patterns, in order), the window's number (0 for a whole
// recording) and the surrogate's number, each mixed in by the splitmix64
// finaliser. The same four give the same generator on every machine,
// whatever the thread, the file's path or its place in a list; two
// recordings with the same seed still get unrelated surrogates.
std::mt19937_64 surrogategenerator(std::uint64_t seed, std::span<const double> values, std::uint64_t window,
                                   std::uint64_t number);

// A uniformly distributed index 0 <= i < bound (bound >= 1): the raw output
// x is taken modulo bound, after rejecting the x at or above the largest
// multiple of bound below 2^64, so that every index is equally likely.
std::uint64_t randomindex(std::mt19937_64& generator, std::uint64_t bound);

// Fisher-Yates: for i from n - 1 down to 1, swap element i with element
// randomindex(generator, i + 1).
void shuffleinplace(std::span<double> values, std::mt19937_64& generator);

}  // namespace velmora
