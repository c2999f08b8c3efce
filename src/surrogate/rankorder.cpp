/*
 * Lists the positions of a series' values in ascending order, with ties broken by position, in two
 * ways. One sorts (value, position) pairs. The other radix-sorts 64-bit keys that order the way
 * the doubles do, least significant digit first. rankorder uses the radix form, whose scratch
 * buffers are kept per thread and reused between calls.
 */
#include "surrogate/rankorder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace velmora {

namespace {

// An unsigned key in the order of the doubles: negative numbers have their
// bits flipped, the others the sign bit set. -0 is taken as +0 first.
std::uint64_t orderkey(double value)
{
    // This gives -0 and +0 the same key, so they tie and fall back to position.
    value += 0.0;  // -0 + 0 = +0
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    // For example, 1.0 (0x3FF0...) becomes 0xBFF0..., while -1.0 (0xBFF0...) is flipped to
    // 0x400F.... Every negative key lies below every positive one, and larger magnitudes flip to
    // smaller keys.
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

struct keyed {
    std::uint64_t key;
    std::size_t position;
};

}  // namespace

void rankorderplain(std::span<const double> values, std::vector<std::size_t>& order)
{
    std::vector<std::pair<double, std::size_t>> pairs(values.size());
    for (std::size_t i = 0; i < values.size(); i++)
        pairs[i] = {values[i] + 0.0, i};
    // std::sort is not stable, but each pair's position is distinct, so equal values still come
    // out by position.
    std::sort(pairs.begin(), pairs.end());
    order.resize(values.size());
    for (std::size_t r = 0; r < pairs.size(); r++)
        order[r] = pairs[r].second;
}

void rankorderfast(std::span<const double> values, std::vector<std::size_t>& order)
{
    constexpr int digit_bits = 11;
    constexpr std::size_t buckets = std::size_t{1} << digit_bits;
    const std::size_t n = values.size();
    thread_local std::vector<keyed> from, to;
    from.resize(n);
    to.resize(n);
    for (std::size_t i = 0; i < n; i++)
        from[i] = {orderkey(values[i]), i};
    std::array<std::size_t, buckets> start{};
    // Shifts 0 to 55 make six passes; the last one sees only the top 9 bits.
    for (int shift = 0; shift < 64; shift += digit_bits) {
        start.fill(0);
        for (const keyed& k : from)
            start[(k.key >> shift) & (buckets - 1)]++;
        // A digit all keys share leaves the order as it is.
        if (std::find(start.begin(), start.end(), n) != start.end())
            continue;
        std::size_t offset = 0;
        // Turns counts into start offsets: counts 3, 0, 2 give starts 0, 3, 3.
        for (std::size_t& s : start)
            offset += std::exchange(s, offset);
        for (const keyed& k : from)
            to[start[(k.key >> shift) & (buckets - 1)]++] = k;
        // from always holds the latest order, however many passes were skipped.
        std::swap(from, to);
    }
    order.resize(n);
    for (std::size_t r = 0; r < n; r++)
        order[r] = from[r].position;
}

void rankorder(std::span<const double> values, std::vector<std::size_t>& order)
{
    rankorderfast(values, order);
}

}  // namespace velmora
