#pragma once

#include <string>

namespace velmora::testing {

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits (as sha256sum
// prints it).
std::string sha256hex(const std::string& bytes);

}  // namespace velmora::testing
