#pragma once

#include <exception>
#include <functional>

namespace velmora {

// How a polled piece of work ended.
struct polled_outcome {
    bool interrupted = false;      // interrupted() asked it to stop
    std::exception_ptr failure;    // what the work threw, if anything
};

// Runs work on a thread of its own, under a cancellation scope
// (numeric/cancellation.h), while the calling thread asks interrupted()
// about ten times a second: for callers whose interrupt check must run on
// their own thread (Python's signal handlers, R's user interrupt). Once
// interrupted() returns true, the work is asked to stop and waited for; the
// stages stop at their next chunk boundary and release what they made.
// Without a thread to spare, the work runs on the calling thread and cannot
// be interrupted.
polled_outcome runpolled(const std::function<void()>& work, const std::function<bool()>& interrupted);

}  // namespace velmora
