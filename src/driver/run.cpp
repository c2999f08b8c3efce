#include "driver/run.h"

#include <cstdlib>

namespace velmora {

void runvelmora(int, char**)
{
    std::exit(1);
}

}  // namespace velmora
