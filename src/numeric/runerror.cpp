#include "numeric/runerror.h"

#include <cstdio>
#include <cstdlib>

namespace velmora {

void runerror(const char* message)
{
    std::fprintf(stderr, "Velmora run-time error...\n");
    std::fprintf(stderr, "%s\n", message);
    std::fprintf(stderr, "...now exiting to system...\n");
    std::exit(1);
}

}  // namespace velmora
