#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fastio/shortest.h"  // the numbers of the scripts

namespace velmora::plot {

// The whole of text as a finite number, or nothing (no white space, no
// partial reads; locale-independent).
std::optional<double> parse_number(std::string_view text);

// A scale in seconds for a legend: three significant digits, never in
// exponent form (21.544346900318846 -> "21.5", 1000 -> "1000").
std::string legend_scale(double seconds);

// Lambda for a legend, with three decimals as velmora reports it.
std::string legend_lambda(double lambda);

}  // namespace velmora::plot
