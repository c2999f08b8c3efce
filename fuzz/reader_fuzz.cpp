// Fuzz target: the number reader and fscanf("%lf") read the same bytes and
// must agree on every step's outcome, value bits and position, whether the
// reader reads from memory or from a stream in small or large chunks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scanmatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t small_chunk = 1 + size % 7;
    for (std::size_t chunk : {std::size_t{0}, small_chunk, std::size_t{4096}}) {
        const std::string difference = velmora::testing::comparescans(bytes, chunk);
        if (!difference.empty()) {
            std::fprintf(stderr, "reader and fscanf differ: %s\n", difference.c_str());
            std::abort();
        }
    }
    return 0;
}
