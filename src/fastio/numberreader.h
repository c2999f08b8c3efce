#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

namespace velmora {

// What one reading step found.
enum class scan_status {
    number,    // a number was read
    mismatch,  // the text at the reading point is not a number
    end,       // nothing but white space was left
};

// Reads white-space separated numbers from a file or from memory exactly as
// repeated fscanf(file, "%lf", &value) calls read the same bytes: the same
// values, the same three outcomes, and the same characters consumed by each
// step (consumed() is what ftell would say after it), including what fscanf
// does with signs, hexadecimal numbers, inf, infinity, nan, a dangling
// exponent marker ("0.9e", "1e+": consumed, the mantissa kept), a decimal
// point or sign that starts the next number ("1.2.3" is 1.2 then 0.3), and
// overflow and underflow (strtod's infinity and zero or subnormal).
//
// A file is read in chunks, never whole: only a number longer than a chunk
// is held in one piece, as fscanf holds it.
class numberreader {
public:
    static constexpr std::size_t default_chunk = 256 * 1024;

    // Reads from an open file, chunk bytes at a time; the file stays open
    // and is read from its current position to its end.
    explicit numberreader(std::FILE* file, std::size_t chunk = default_chunk);

    // Reads from size bytes of memory, which must outlive the reader.
    numberreader(const char* text, std::size_t size);

    numberreader(const numberreader&) = delete;
    numberreader& operator=(const numberreader&) = delete;
    numberreader(numberreader&&) = default;
    numberreader& operator=(numberreader&&) = default;

    // Skips white space and reads one number into *value, which is left
    // alone unless the outcome is scan_status::number.
    scan_status next(double* value);

    // Bytes consumed from the start of the reading.
    long long consumed() const { return base_ + (pos_ - begin_); }

private:
    enum class token_kind { number, mismatch, needmore };
    struct token {
        token_kind kind = token_kind::needmore;
        std::size_t length = 0;  // characters the step consumes: the number's text
        bool decimal = false;    // plain decimal text: the fast conversion applies
    };

    // Classifies the characters from p on the way fscanf's "%lf" does.
    token scan(const char* p) const;

    // Moves the unconsumed bytes to the front and reads more after them;
    // false at the end of the file (or when the buffer cannot grow).
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t chunk_ = default_chunk;
    const char* begin_ = nullptr;  // first byte held
    const char* pos_ = nullptr;    // next byte to read
    const char* end_ = nullptr;    // one past the last byte held
    bool at_eof_ = false;          // nothing follows end_
    long long base_ = 0;           // offset of begin_ in the input
};

}  // namespace velmora
