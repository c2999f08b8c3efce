// Fuzz target: the text readers (beat times, delimited exports, interval
// lists) on any text, under requests the first byte picks, either give
// finite intervals that are not negative, one origin each, or refuse with
// their message; never anything else. The text test that decides whether a
// file beside a header is text runs on the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/decimal.h"
#include "records/formats.h"
#include "records/recording.h"
#include "records/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)velmora::looksliketext(text);

    velmora::read_request request;
    request.unit = choice & 4 ? velmora::record_unit::milliseconds
                   : choice & 8 ? velmora::record_unit::seconds
                                : velmora::record_unit::automatic;
    if (choice & 16)
        request.column = choice & 32 ? "2" : "rr";
    try {
        velmora::recording_data read;
        switch (choice & 3) {
        case 0:
            read = velmora::readbeattimes(text, "fuzz.txt", request);
            break;
        case 1:
            read = velmora::readdelimited(text, "fuzz.csv", request);
            break;
        default:
            read = velmora::readintervallist(text, "fuzz.txt");
            break;
        }
        if (read.origins.size() != read.values.size())
            std::abort();
        for (const double value : read.values) {
            if (!(value >= 0.0) || !std::isfinite(value)) {
                std::fprintf(stderr, "interval %g\n", value);
                std::abort();
            }
        }
    } catch (const velmora::record_error&) {
    }

    // Exact differences of decimals agree with those of their doubles
    // wherever the doubles are exact enough to tell.
    const std::size_t line_end = text.find('\n');
    if (line_end != std::string::npos) {
        const std::string first = text.substr(0, line_end), second = text.substr(line_end + 1);
        velmora::decimal_number a, b;
        double difference = 0.0;
        if (velmora::decimalof(second, &a) && velmora::decimalof(first, &b) &&
            velmora::decimaldifference(a, b, &difference)) {
            const double x = std::strtod(second.c_str(), nullptr), y = std::strtod(first.c_str(), nullptr);
            const double doubled = x - y;
            const double tolerance = 4 * (velmora::doublespacing(x) + velmora::doublespacing(y)) + 1e-300;
            if (std::isfinite(doubled) && std::isfinite(difference) && std::fabs(doubled - difference) > tolerance &&
                std::fabs(doubled - difference) > 1e-12 * std::fabs(difference)) {
                std::fprintf(stderr, "%s - %s: exact %.17g, doubles %.17g\n", second.c_str(), first.c_str(), difference,
                             doubled);
                std::abort();
            }
        }
    }
    return 0;
}
