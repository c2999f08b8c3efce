#pragma once

#include <string>

namespace velmora {

// The text printf would print for format and the arguments.
std::string printfstring(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace velmora
