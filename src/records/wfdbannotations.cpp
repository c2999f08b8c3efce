#include "records/wfdbannotations.h"

#include <charconv>
#include <cmath>

#include "records/recording.h"

namespace velmora {

namespace {

enum pseudo_code : int { skip_code = 59, num_code = 60, sub_code = 61, chn_code = 62, aux_code = 63 };

constexpr std::string_view resolution_note = "## time resolution: ";

// Beyond 2^53 a sample number no longer converts to a double exactly.
constexpr std::int64_t latest_sample = std::int64_t{1} << 53;

unsigned wordat(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

// The samples per second an AUX text "## time resolution: F" gives; 0 when
// it is not such a note or F is not a positive number.
double resolutionof(std::string_view text)
{
    if (!text.starts_with(resolution_note))
        return 0.0;
    text.remove_prefix(resolution_note.size());
    const std::size_t end = text.find_first_of(std::string_view(" \t\r\n\0", 5));
    text = text.substr(0, end);
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0))
        return 0.0;
    return value;
}

}  // namespace

wfdb_annotations parsewfdbannotations(std::string_view bytes, const std::string& path)
{
    wfdb_annotations result;
    auto cutoff = [&path](std::size_t at, const char* inside) {
        return record_error("The annotation file " + path + " is cut off inside " + inside + " at byte " +
                            std::to_string(at) + ".");
    };
    result.list.reserve(bytes.size() / 2);
    std::int64_t time = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 2)
            throw cutoff(at, "a word");
        const unsigned word = wordat(bytes, at);
        const int code = static_cast<int>(word >> 10);
        const unsigned low = word & 0x3FFu;
        const std::size_t word_at = at;
        at += 2;
        if (word == 0)
            break;
        switch (code) {
        case skip_code: {
            // The running time may dip below 0 or below the last annotation
            // between annotations (the WFDB programs write a SKIP of -1 after
            // a note at sample 0, and the next annotation brings time back):
            // only the annotations' own times are checked.
            if (bytes.size() - at < 4)
                throw cutoff(at, "the operand of a SKIP");
            const std::uint32_t high = wordat(bytes, at), low_word = wordat(bytes, at + 2);
            const auto difference = static_cast<std::int32_t>((high << 16) | low_word);
            at += 4;
            time += difference;
            if (time > latest_sample || time < -latest_sample)
                throw record_error("The annotation file " + path + ": a SKIP at byte " + std::to_string(word_at) +
                                   " takes time beyond sample 2^53; the file is damaged: copy it again from its source.");
            break;
        }
        case num_code:
        case sub_code:
        case chn_code:
            break;  // fields of the annotation before; beats need none of them
        case aux_code: {
            const std::size_t length = low + (low % 2);
            if (bytes.size() - at < length)
                throw cutoff(at, "an AUX text");
            if (!result.list.empty() && result.list.back().sample == 0 && result.time_resolution == 0.0)
                result.time_resolution = resolutionof(bytes.substr(at, low));
            at += length;
            break;
        }
        default:
            time += low;
            if (time > latest_sample)
                throw record_error("The annotation file " + path + ": the annotation at byte " + std::to_string(word_at) +
                                   " lies beyond sample 2^53; the file is damaged: copy it again from its source.");
            if (time < 0)
                throw record_error("The annotation file " + path + ": the annotation at byte " + std::to_string(word_at) +
                                   " lies before the start of the record (sample " + std::to_string(time) +
                                   "); the file is damaged: copy it again from its source.");
            if (!result.list.empty() && time < result.list.back().sample)
                throw record_error("The annotation file " + path + ": time runs backwards at byte " +
                                   std::to_string(word_at) + " (an annotation at sample " + std::to_string(time) +
                                   " after one at sample " + std::to_string(result.list.back().sample) +
                                   "); the file is damaged: copy it again from its source.");
            result.list.push_back({time, code});
            break;
        }
    }
    return result;
}

}  // namespace velmora
