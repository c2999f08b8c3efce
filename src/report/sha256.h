#pragma once

#include <string>

namespace velmora {

// The SHA-256 of the file at path, as 64 lower-case hexadecimal digits (as
// sha256sum prints it); empty when the file cannot be read.
std::string filesha256(const std::string& path);

}  // namespace velmora
