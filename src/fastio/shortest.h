#pragma once

#include <string>

namespace velmora {

// The shortest text that reads back to exactly x ("25", "0.1", "1e-05";
// "nan", "inf", "-inf"), as the companion commands write their numbers.
std::string shortest(double x);

// The same text, appended to text.
void appendshortest(std::string& text, double x);

}  // namespace velmora
