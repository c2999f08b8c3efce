#pragma once

#include <string>
#include <vector>

namespace velmora {

// The scales that velmora-scan and the Python module's scan take when none
// are given: 10 s to 1000 s, five to a decade (rounded), 25 s among them.
std::vector<double> defaultscales();

// A list of scales as velmora-scan's --scales and the Python module take it:
// seconds separated by commas, each a number or a range FROM:TO:COUNT of
// COUNT scales spaced evenly on a log scale from FROM to TO, both included
// (so COUNT 1 only with FROM equal to TO). Every scale is at least 2 s.
// Returns an empty list and sets
// *error when the list cannot be read.
std::vector<double> parsescales(const std::string& list, std::string* error);

// What makes a list of scales unusable (empty, a scale not finite or below
// 2 s), in the words parsescales uses; empty when the list is fine.
std::string scalesproblem(const std::vector<double>& scales);

}  // namespace velmora
