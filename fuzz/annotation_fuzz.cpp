// Fuzz target: the annotation reader on any bytes either reads annotations
// whose times never decrease, or refuses with its message; never anything
// else.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "records/beatlabels.h"
#include "records/recording.h"
#include "records/wfdbannotations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const velmora::wfdb_annotations read = velmora::parsewfdbannotations(bytes, "fuzz.atr");
        std::int64_t previous = 0;
        for (const velmora::wfdb_annotation& annotation : read.list) {
            if (annotation.sample < previous || annotation.code < 0 || annotation.code > 58) {
                std::fprintf(stderr, "annotation at %lld with code %d after %lld\n",
                             static_cast<long long>(annotation.sample), annotation.code, static_cast<long long>(previous));
                std::abort();
            }
            previous = annotation.sample;
            (void)velmora::isbeat(annotation.code);
        }
        if (read.time_resolution < 0.0)
            std::abort();
    } catch (const velmora::record_error&) {
    }
    return 0;
}
