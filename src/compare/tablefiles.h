#pragma once

#include <string>

namespace velmora {

// The whole text of a table file, or of standard input for "-";
// compare_error when it cannot be read.
std::string readtablefile(const std::string& path);

}  // namespace velmora
