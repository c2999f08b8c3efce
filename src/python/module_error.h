#pragma once

#include <stdexcept>

namespace velmora::python {

// A fatal condition of velmora's stages, carrying velmora's message; the
// module raises it as velmora.Error, a subclass of ValueError.
class module_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora::python
