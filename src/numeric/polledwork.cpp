/*
 * Runs a piece of work on a helper thread under its own cancel flag while the caller polls an
 * interrupt callback. The worker records its end and any exception in the shared work_state under
 * its mutex. The caller waits on the condition variable in 100 ms steps, requests cancellation
 * once interrupted() says so, then joins and returns what happened.
 */
#include "numeric/polledwork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "numeric/cancellation.h"

namespace velmora {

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
        // Only our own flag asks to stop, and the caller knows it did.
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

polled_outcome runpolled(const std::function<void()>& work, const std::function<bool()>& interrupted)
{
    cancel_flag flag;
    work_state state;
    polled_outcome outcome;
    std::thread worker;
    try {
        worker = std::thread(runwork, std::cref(work), &flag, &state);
    } catch (const std::system_error&) {
        // Without a helper thread the work runs here to completion, and the loop below then finds
        // done already set.
        runwork(work, &flag, &state);
    }
    std::unique_lock lock(state.mutex);
    while (!state.ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return state.done; })) {
        if (outcome.interrupted)
            continue;
        // The lock is dropped while interrupted() runs, so the worker can record its end
        // meanwhile.
        lock.unlock();
        if (interrupted()) {
            outcome.interrupted = true;
            flag.request();
        }
        lock.lock();
    }
    lock.unlock();
    if (worker.joinable())
        worker.join();
    outcome.failure = state.failure;
    return outcome;
}

}  // namespace velmora
