// Fuzz target: the header reader on any text either gives a positive
// frequency and a clock time within a day, or refuses with its message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/recording.h"
#include "records/wfdbheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const velmora::wfdb_header header = velmora::parsewfdbheader(text, "fuzz.hea");
        if (!(header.frequency > 0.0) || !std::isfinite(header.frequency))
            std::abort();
        if (header.start.known && !(header.start.seconds_of_day >= 0.0 && header.start.seconds_of_day < 86400.0))
            std::abort();
        if (header.start.has_date && (header.start.month < 1 || header.start.month > 12 || header.start.day < 1 ||
                                      header.start.day > 31))
            std::abort();
    } catch (const velmora::record_error&) {
    }
    return 0;
}
