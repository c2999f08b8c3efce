#pragma once

#include <pybind11/pybind11.h>

#include <functional>

namespace velmora::python {

namespace py = pybind11;

// Runs work without the GIL on a thread of its own while the calling thread
// keeps answering Python's signal handlers, about ten times a second. When a
// handler raises (Ctrl-C gives KeyboardInterrupt), the work is asked to stop
// through its cancel flag (numeric/cancellation.h), is waited for (the
// stages stop at their next chunk boundary and release what they made), and
// the handler's exception is raised. Exceptions of the work itself are
// raised as they are. Called with the GIL held.
void runinterruptibly(const std::function<void()>& work);

}  // namespace velmora::python
