/*
 * Keeps a per-thread chain of failure scopes headed by innermost; new blocks are recorded in the
 * innermost scope, and on exit a scope frees its blocks if an exception is unwinding it, or
 * otherwise hands them to its outer scope.
 */
#include "numeric/failurescope.h"

#include <cstdlib>
#include <exception>

namespace velmora {

namespace {

thread_local failure_scope* innermost = nullptr;

}  // namespace

failure_scope::failure_scope() : outer_(innermost), uncaught_on_entry_(std::uncaught_exceptions())
{
    innermost = this;
}

failure_scope::~failure_scope()
{
    innermost = outer_;
    // Comparing with the count taken at construction tells unwinding apart from a scope ended
    // normally inside a catch handler or destructor.
    if (std::uncaught_exceptions() > uncaught_on_entry_) {
        for (void* block : blocks_)
            std::free(block);
    } else if (outer_ != nullptr) {
        outer_->blocks_.insert(blocks_.begin(), blocks_.end());
    }
}

bool failure_scope::active()
{
    return innermost != nullptr;
}

void failure_scope::track(void* block)
{
    if (innermost != nullptr && block != nullptr)
        innermost->blocks_.insert(block);
}

void failure_scope::untrack(void* block)
{
    // Searches outward, because a block made under an outer scope may be released while an inner
    // one is open.
    for (failure_scope* scope = innermost; scope != nullptr; scope = scope->outer_)
        if (scope->blocks_.erase(block) != 0)
            return;
}

}  // namespace velmora
