// Fuzz target: the annotation reader on any bytes either reads annotations
// whose times never decrease, or refuses with its message; never anything
// else. So does the record reader on the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/beatlabels.h"
#include "records/formats.h"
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

    // The whole record, at a frequency given in place of a header: finite
    // intervals that are not negative, and beat times in order.
    velmora::read_request request;
    request.frequency = size % 2 == 0 ? 360.0 : 1.0;
    request.normal = size % 3 == 0 ? "N" : "NLRAV";
    try {
        const velmora::recording_data record = velmora::readwfdbrecord(std::string(bytes), "/nonexistent/fuzz.atr", request);
        for (const double value : record.values)
            if (!(value >= 0.0) || !std::isfinite(value))
                std::abort();
        for (std::size_t k = 1; k < record.beat_times.size(); k++)
            if (!(record.beat_times[k] >= record.beat_times[k - 1]))
                std::abort();
    } catch (const velmora::record_error&) {
    }
    return 0;
}
