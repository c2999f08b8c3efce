#pragma once

#include <atomic>

namespace velmora {

// Stopping a long computation early, for callers that can be interrupted
// (the Python module on Ctrl-C). The caller owns a cancel_flag and opens a
// cancellation_scope with it on the thread that computes; the stages and the
// analysis ask cancelrequested() at their chunk boundaries (between
// recordings, scales, surrogates, and chunks of the long loops) and
// stopifcancelled() where they may unwind. Threads started by runparts see
// the flag of the thread that started them. Without a scope nothing is ever
// cancelled, so velmora and the commands behave as before.
class cancel_flag {
public:
    void request() { requested_.store(true, std::memory_order_relaxed); }
    bool requested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

// What stopifcancelled throws. Not a run_failure and not a std::exception:
// nothing on the way catches it as a failed analysis; failure scopes release
// the arrays they track as it unwinds.
struct run_cancelled {};

class cancellation_scope {
public:
    explicit cancellation_scope(const cancel_flag* flag);
    ~cancellation_scope();
    cancellation_scope(const cancellation_scope&) = delete;
    cancellation_scope& operator=(const cancellation_scope&) = delete;

private:
    const cancel_flag* outer_;
};

// The calling thread's flag, or nullptr; what a thread started on its
// behalf opens a scope with.
const cancel_flag* currentcancelflag();

// Whether the calling thread's computation has been asked to stop. Cheap
// enough for every chunk of a loop; safe inside the parts of runparts.
inline bool cancelrequested()
{
    const cancel_flag* flag = currentcancelflag();
    return flag != nullptr && flag->requested();
}

// Throws run_cancelled when the calling thread has been asked to stop. Only
// where an exception may unwind: never inside a part of runparts or a
// produce/consume of orderedchunks (check cancelrequested there and leave
// the part early; the calling thread stops after them).
void stopifcancelled();

}  // namespace velmora
