#pragma once

#include <string>
#include <vector>

namespace velmora {

// The scales scanned without --scales: 10 s to 1000 s, five to a decade
// (rounded), 25 s among them.
std::vector<double> defaultscales();

// A --scales list: seconds separated by commas, each a number or a range
// FROM:TO:COUNT of COUNT scales spaced evenly on a log scale from FROM to TO,
// both included. Every scale is at least 2 s. Returns an empty list and sets
// *error when the list cannot be read.
std::vector<double> parsescales(const std::string& list, std::string* error);

}  // namespace velmora
