/*
 * Gives numpy a vector's buffer without copying; the capsule frees the vector when the array goes.
 */
#include "python/arrays.h"

#include <memory>

namespace velmora::python {

py::array_t<double> ownedarray(std::vector<double>&& values)
{
    auto owned = std::make_unique<std::vector<double>>(std::move(values));
    // Until release below, the unique_ptr still owns the vector, so a throw while making the
    // capsule still frees it.
    const py::capsule keeper(owned.get(), [](void* held) { delete static_cast<std::vector<double>*>(held); });
    std::vector<double>* held = owned.release();  // the capsule frees it from here on
    return py::array_t<double>(static_cast<py::ssize_t>(held->size()), held->data(), keeper);
}

}  // namespace velmora::python
