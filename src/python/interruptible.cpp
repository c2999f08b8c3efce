#include "python/interruptible.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "numeric/cancellation.h"

namespace velmora::python {

namespace {

// The work's end, as the waiting thread sees it.
struct work_state {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
};

void runwork(const std::function<void()>& work, const cancel_flag* flag, work_state* state)
{
    std::exception_ptr failure;
    try {
        const cancellation_scope scope(flag);
        work();
    } catch (const run_cancelled&) {
        // Only our own flag asks to stop: the caller raises the handler's
        // exception.
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(state->mutex);
        state->failure = failure;
        state->done = true;
    }
    state->ended.notify_all();
}

}  // namespace

void runinterruptibly(const std::function<void()>& work)
{
    cancel_flag flag;
    work_state state;
    bool interrupted = false;
    {
        py::gil_scoped_release unlocked;
        std::thread worker;
        try {
            worker = std::thread(runwork, std::cref(work), &flag, &state);
        } catch (const std::system_error&) {
            // No thread to spare: the work runs here, and cannot be
            // interrupted.
            runwork(work, &flag, &state);
        }
        std::unique_lock lock(state.mutex);
        while (!state.ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return state.done; })) {
            if (interrupted)
                continue;
            lock.unlock();
            {
                py::gil_scoped_acquire locked;
                // Runs the handlers of signals that arrived; only the main
                // thread's call does anything.
                if (PyErr_CheckSignals() != 0) {
                    interrupted = true;
                    flag.request();
                }
            }
            lock.lock();
        }
        lock.unlock();
        if (worker.joinable())
            worker.join();
    }
    if (interrupted)
        throw py::error_already_set();
    if (state.failure)
        std::rethrow_exception(state.failure);
}

}  // namespace velmora::python
