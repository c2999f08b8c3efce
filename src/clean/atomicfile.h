#pragma once

#include <string>

namespace velmora {

// Writes content to a new file beside path and renames it onto path, so that
// path holds either its previous content or all of the new one. Returns ""
// on success, else what went wrong (the previous file is then untouched and
// no temporary file is left).
std::string writefileatomically(const std::string& path, const std::string& content);

}  // namespace velmora
