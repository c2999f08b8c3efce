#pragma once

#include <stdexcept>

namespace velmora {

// A table velmora-compare cannot use, or groups that do not fit its
// recordings: the message says which and what to do; the command ends with
// status 1.
class compare_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
