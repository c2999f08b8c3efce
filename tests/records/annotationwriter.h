#pragma once

// Writes annotation files in the MIT format, for the reader's tests: each
// annotation as its code and time difference, SKIP words where a difference
// does not fit in 10 bits, and any pseudo-annotation words a test asks for.

#include <cstdint>
#include <string>

namespace velmora::testing {

class annotation_writer {
public:
    // An annotation with this code at this sample (never before the last).
    void annotation(int code, std::int64_t sample);
    void skip(std::int32_t difference);  // a SKIP word and its operand, as written
    void num(int value) { word(60, value); }
    void sub(int value) { word(61, value); }
    void chn(int value) { word(62, value); }
    void aux(const std::string& text);   // after the annotation it belongs to
    void end() { word(0, 0); }

    const std::string& bytes() const { return bytes_; }

private:
    void word(int code, int low);
    std::string bytes_;
    std::int64_t time_ = 0;
};

}  // namespace velmora::testing
