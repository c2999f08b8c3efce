#pragma once

#include <string>

namespace velmora {

// What is compared per recording and scale: lambda itself, its excess over
// the surrogates' mean lambda, or that excess in surrogate standard
// deviations.
enum class measure_kind { lambda, excess, z };

const char* measurename(measure_kind measure);
bool parsemeasure(const std::string& text, measure_kind* measure);

}  // namespace velmora
