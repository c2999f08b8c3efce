/*
 * Builds an annotation file's bytes word by word in bytes_, while time_ holds the last
 * annotation's sample so that each new one is written as a difference from it.
 */
#include "records/annotationwriter.h"

namespace velmora::testing {

void annotation_writer::word(int code, int low)
{
    // The code takes the top six bits and a 10-bit operand the rest, low byte first: code 1 with
    // difference 200 gives 0x04C8, written as C8 04.
    const unsigned value = (static_cast<unsigned>(code) << 10) | (static_cast<unsigned>(low) & 0x3FFu);
    bytes_ += static_cast<char>(value & 0xFF);
    bytes_ += static_cast<char>(value >> 8);
}

void annotation_writer::skip(std::int32_t difference)
{
    word(59, 0);
    const auto bits = static_cast<std::uint32_t>(difference);
    // The 32-bit operand is written high half first, each half low byte first.
    for (const std::uint32_t half : {bits >> 16, bits & 0xFFFFu}) {
        bytes_ += static_cast<char>(half & 0xFF);
        bytes_ += static_cast<char>(half >> 8);
    }
    time_ += difference;
}

void annotation_writer::annotation(int code, std::int64_t sample)
{
    std::int64_t difference = sample - time_;
    // Differences above 1023 don't fit in 10 bits, so a SKIP carries them and the annotation
    // follows at 0.
    if (difference > 1023) {
        skip(static_cast<std::int32_t>(difference));
        difference = 0;
    }
    word(code, static_cast<int>(difference));
    time_ = sample;
}

void annotation_writer::aux(const std::string& text)
{
    word(63, static_cast<int>(text.size()));
    bytes_ += text;
    // A NUL pads odd-length text so the next word starts on an even byte.
    if (text.size() % 2 == 1)
        bytes_ += '\0';
}

}  // namespace velmora::testing
