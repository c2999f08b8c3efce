#pragma once

#include <stdexcept>

namespace velmora::plot {

// A condition that ends the command with a message and status 1: bad
// options, unreadable or malformed inputs, a figure that cannot be written.
class plot_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora::plot
