#include "surrogate/randomstream.h"

#include <cstring>
#include <utility>

namespace velmora {

namespace {

// The finaliser of splitmix64: every bit of the result depends on every bit
// of the input.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t fingerprint(std::span<const double> values)
{
    std::uint64_t hash = mix(values.size());
    for (const double value : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        hash = mix(hash ^ bits);
    }
    return hash;
}

}  // namespace

std::mt19937_64 surrogategenerator(std::uint64_t seed, std::span<const double> values, std::uint64_t window,
                                   std::uint64_t number)
{
    std::uint64_t state = mix(seed);
    state = mix(state ^ fingerprint(values));
    state = mix(state ^ window);
    state = mix(state ^ number);
    return std::mt19937_64(state);
}

std::uint64_t randomindex(std::mt19937_64& generator, std::uint64_t bound)
{
    // 2^64 mod bound, computed without 2^64: (2^64 - bound) mod bound.
    const std::uint64_t excess = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = generator();
        // Accept x < 2^64 - excess, the largest multiple of bound.
        if (excess == 0 || x < 0 - excess)
            return x % bound;
    }
}

void shuffleinplace(std::span<double> values, std::mt19937_64& generator)
{
    for (std::size_t i = values.size(); i-- > 1;) {
        const std::size_t j = static_cast<std::size_t>(randomindex(generator, i + 1));
        std::swap(values[i], values[j]);
    }
}

}  // namespace velmora
