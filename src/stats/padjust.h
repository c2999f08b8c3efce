#pragma once

#include <span>
#include <string>
#include <vector>

namespace velmora {

// How p-values are corrected for their number, as R's p.adjust: Holm's
// step-down, Benjamini and Hochberg's false discovery rate, or not at all.
enum class adjustment { holm, bh, none };

// The name on the command line and in the tables: holm, bh, none.
const char* adjustmentname(adjustment method);

// Reads a name as adjustmentname writes it; false for any other text.
bool parseadjustment(const std::string& text, adjustment* method);

// The corrected p-values, in the order given. NaN values stay NaN and do
// not count among the tests, as R leaves out NA.
std::vector<double> adjustpvalues(std::span<const double> p, adjustment method);

}  // namespace velmora
