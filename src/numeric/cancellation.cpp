/*
 * Keeps each thread's cancel flag in a thread-local slot; a scope installs its flag and restores
 * the outer one when destroyed, so scopes nest.
 */
#include "numeric/cancellation.h"

namespace velmora {

namespace {

thread_local const cancel_flag* current = nullptr;

}  // namespace

cancellation_scope::cancellation_scope(const cancel_flag* flag) : outer_(current)
{
    current = flag;
}

cancellation_scope::~cancellation_scope()
{
    current = outer_;
}

const cancel_flag* currentcancelflag()
{
    return current;
}

void stopifcancelled()
{
    if (cancelrequested())
        throw run_cancelled{};
}

}  // namespace velmora
