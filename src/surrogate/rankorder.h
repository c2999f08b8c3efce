#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

// The positions of a series' values from the smallest to the largest, ties
// (and -0 against +0) by position: the order that sorting (value, position)
// pairs gives. The values must not be NaN.
//
// rankorderplain sorts the pairs; rankorderfast sorts them by their bits, a
// stable radix sort in six passes of 11 bits (at 112,918 values it takes a
// fraction of the time). rankorder chooses the fast form; a test holds both
// equal.
void rankorderplain(std::span<const double> values, std::vector<std::size_t>& order);
void rankorderfast(std::span<const double> values, std::vector<std::size_t>& order);
void rankorder(std::span<const double> values, std::vector<std::size_t>& order);

}  // namespace velmora
