#pragma once

#include <string>

namespace velmora {

// The start of a self-contained page, its style inline, up to the opening
// of its body; and its end.
std::string pagestart(const std::string& title);
std::string pageend();

// A path as a link's target: bytes other than letters, digits and -._~
// written as %XX.
std::string linktarget(const std::string& path);

}  // namespace velmora
