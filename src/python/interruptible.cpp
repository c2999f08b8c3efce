#include "python/interruptible.h"

#include "numeric/polledwork.h"

namespace velmora::python {

void runinterruptibly(const std::function<void()>& work)
{
    polled_outcome outcome;
    {
        py::gil_scoped_release unlocked;
        outcome = runpolled(work, [] {
            py::gil_scoped_acquire locked;
            // Runs the handlers of signals that arrived; only the main
            // thread's call does anything.
            return PyErr_CheckSignals() != 0;
        });
    }
    if (outcome.interrupted)
        throw py::error_already_set();
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

}  // namespace velmora::python
