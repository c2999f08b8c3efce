/*
 * Either throws run_failure inside a failure scope, or reports and exits.
 */
#include "numeric/runerror.h"

#include <cstdlib>

#include "numeric/failurescope.h"
#include "numeric/report.h"

namespace velmora {

void runerror(const char* message)
{
    if (failure_scope::active())
        throw run_failure(message);
    report("Velmora run-time error...\n");
    report("%s\n", message);
    report("...now exiting to system...\n");
    std::exit(1);
}

void runstop(const char* message)
{
    // Reported before the scope check, so a capture keeps the line even when it throws, unlike
    // runerror.
    report("%s\n", message);
    if (failure_scope::active())
        throw run_failure(message);
    std::exit(1);
}

}  // namespace velmora
