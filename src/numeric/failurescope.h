#pragma once

#include <stdexcept>
#include <unordered_set>

namespace velmora {

// What a fatal condition throws inside a failure_scope: the message that
// would otherwise have ended the process (for runerror, the line between its
// banner and its trailer).
class run_failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// velmora ends the process on a fatal condition. Commands that analyse many
// recordings in one process (and the Python module) open a failure_scope
// around each analysis instead: while it is open on a thread, runerror and
// runstop on that thread throw run_failure, and the one-based arrays made on
// the thread are tracked, so that the ones still held when a failure unwinds
// the scope are released rather than lost. Arrays that outlive a scope that
// ends normally belong to the caller, and to an enclosing scope if there is
// one. Scopes nest; the innermost tracks.
class failure_scope {
public:
    failure_scope();
    ~failure_scope();
    failure_scope(const failure_scope&) = delete;
    failure_scope& operator=(const failure_scope&) = delete;

    // Whether the calling thread has a scope open.
    static bool active();

    // Bookkeeping of the one-based array blocks made and released on the
    // calling thread; nothing happens without an open scope.
    static void track(void* block);
    static void untrack(void* block);

private:
    std::unordered_set<void*> blocks_;
    failure_scope* outer_;
    int uncaught_on_entry_;
};

}  // namespace velmora
