#pragma once

#include <string>

namespace velmora {

// The formats a recording may come in and the options that steer the
// reader, with one example of each, for the commands' --help.
std::string formatshelp();

}  // namespace velmora
