#include "fastio/numberreader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace velmora {

namespace {

// The character classes of the "C" locale, the one the program runs in.
bool isblankchar(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isdigitchar(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool ishexchar(unsigned char c)
{
    return isdigitchar(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned char lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// strtod on a copy of text[0..length), NUL-terminated; false when it
// converts nothing.
bool convertslow(const char* text, std::size_t length, double* value)
{
    const std::string copy(text, length);
    char* stop = nullptr;
    const double converted = std::strtod(copy.c_str(), &stop);
    if (stop == copy.c_str())
        return false;
    *value = converted;
    return true;
}

// The same conversion for plain decimal text, by from_chars where that is
// certain to give strtod's value: a correctly rounded normal number. Zero,
// subnormal and out-of-range results go to strtod.
bool convertdecimal(const char* text, std::size_t length, double* value)
{
    const char* first = text;
    if (*first == '+')
        first++;
    double converted = 0.0;
    const auto [stop, error] = std::from_chars(first, text + length, converted, std::chars_format::general);
    if (error != std::errc{} || stop == first || !(std::fabs(converted) >= DBL_MIN) || std::isinf(converted))
        return convertslow(text, length, value);
    *value = converted;
    return true;
}

}  // namespace

numberreader::numberreader(std::FILE* file, std::size_t chunk) : file_(file), chunk_(chunk < 1 ? 1 : chunk) {}

numberreader::numberreader(const char* text, std::size_t size)
    : begin_(text), pos_(text), end_(text + size), at_eof_(true)
{
}

bool numberreader::refill()
{
    if (at_eof_)
        return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    const std::size_t offset = static_cast<std::size_t>(pos_ - begin_);
    // Room for a chunk after what is kept; a number longer than the buffer
    // makes it grow, as fscanf's own copy of the number grows.
    if (buffer_.size() < kept + chunk_) {
        try {
            std::vector<char> grown(std::max(kept + chunk_, 2 * buffer_.size()));
            if (kept > 0)
                std::memcpy(grown.data(), pos_, kept);
            buffer_.swap(grown);
        } catch (const std::bad_alloc&) {
            at_eof_ = true;
            return false;
        }
    } else if (kept > 0) {
        std::memmove(buffer_.data(), pos_, kept);
    }
    base_ += static_cast<long long>(offset);
    begin_ = buffer_.data();
    pos_ = begin_;
    end_ = begin_ + kept;

    const std::size_t room = buffer_.size() - kept;
    const std::size_t got = std::fread(buffer_.data() + kept, 1, room, file_);
    end_ += got;
    // A short read is the end of the file or a read error: fscanf stops
    // reading at either.
    if (got == 0)
        at_eof_ = true;
    return got > 0;
}

numberreader::token numberreader::scan(const char* p) const
{
    token found;
    const char* q = p;
    const char* const end = end_;
    const bool final = at_eof_;

    // The character at q, or -1 at the end of the input; -2 when more input
    // is needed to know.
    auto peek = [&]() -> int {
        if (q < end)
            return static_cast<unsigned char>(*q);
        return final ? -1 : -2;
    };
    auto finish = [&](token_kind kind) {
        found.kind = kind;
        found.length = static_cast<std::size_t>(q - p);
        return found;
    };
    // One letter of "nan", "inf" or "infinity": fscanf consumes the
    // character it compares, so a wrong one is consumed and the step fails.
    auto letter = [&](char wanted) -> token_kind {
        const int c = peek();
        if (c == -2)
            return token_kind::needmore;
        if (c == -1)
            return token_kind::mismatch;
        q++;
        return (lower(static_cast<unsigned char>(c)) == wanted) ? token_kind::number : token_kind::mismatch;
    };
    auto letters = [&](const char* word) -> token_kind {
        for (; *word != '\0'; word++) {
            const token_kind kind = letter(*word);
            if (kind != token_kind::number)
                return kind;
        }
        return token_kind::number;
    };

    bool got_sign = false;
    int c = peek();
    if (c == '-' || c == '+') {
        got_sign = true;
        q++;
        c = peek();
        if (c == -2)
            return finish(token_kind::needmore);
        // A sign at the end of the input: consumed, and no number.
        if (c == -1)
            return finish(token_kind::mismatch);
    }

    if (c >= 0 && lower(static_cast<unsigned char>(c)) == 'n') {
        q++;
        return finish(letters("an"));
    }
    if (c >= 0 && lower(static_cast<unsigned char>(c)) == 'i') {
        q++;
        const token_kind inf = letters("nf");
        if (inf != token_kind::number)
            return finish(inf);
        // "inf" stands; a following 'i' commits to "infinity".
        const int next = peek();
        if (next == -2)
            return finish(token_kind::needmore);
        if (next >= 0 && lower(static_cast<unsigned char>(next)) == 'i') {
            q++;
            return finish(letters("nity"));
        }
        return finish(token_kind::number);
    }

    bool hex = false;
    bool got_digit = false;
    if (c == '0') {
        q++;
        c = peek();
        if (c == -2)
            return finish(token_kind::needmore);
        if (c >= 0 && lower(static_cast<unsigned char>(c)) == 'x') {
            hex = true;
            q++;
        } else {
            got_digit = true;
        }
    }

    const unsigned char exp_char = hex ? 'p' : 'e';
    bool got_dot = false;
    bool got_e = false;
    bool after_e = false;  // the last character taken is the exponent marker
    for (;;) {
        c = peek();
        if (c == -2)
            return finish(token_kind::needmore);
        if (c == -1)
            break;
        const auto ch = static_cast<unsigned char>(c);
        bool marker = false;
        if (isdigitchar(ch)) {
            got_digit = true;
        } else if (!got_e && hex && ishexchar(ch)) {
            got_digit = true;
        } else if (got_e && after_e && (ch == '-' || ch == '+')) {
        } else if (got_digit && !got_e && lower(ch) == exp_char) {
            got_e = true;
            got_dot = true;
            marker = true;
        } else if (!got_dot && ch == '.') {
            got_dot = true;
        } else {
            break;
        }
        after_e = marker;
        q++;
    }

    // Only a sign, or only "0x" after it, is no number.
    const std::size_t taken = static_cast<std::size_t>(q - p);
    const std::size_t sign = got_sign ? 1 : 0;
    if (taken == sign || (hex && taken == 2 + sign))
        return finish(token_kind::mismatch);
    found = finish(token_kind::number);
    found.decimal = !hex;
    return found;
}

scan_status numberreader::next(double* value)
{
    // White space, read chunk by chunk.
    for (;;) {
        while (pos_ < end_ && isblankchar(static_cast<unsigned char>(*pos_)))
            pos_++;
        if (pos_ < end_)
            break;
        if (!refill())
            return scan_status::end;
    }

    token found = scan(pos_);
    while (found.kind == token_kind::needmore) {
        refill();
        found = scan(pos_);
    }

    const char* const text = pos_;
    pos_ += found.length;
    if (found.kind == token_kind::mismatch)
        return scan_status::mismatch;
    const bool converted =
        found.decimal ? convertdecimal(text, found.length, value) : convertslow(text, found.length, value);
    return converted ? scan_status::number : scan_status::mismatch;
}

}  // namespace velmora
