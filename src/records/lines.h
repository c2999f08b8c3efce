#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// Walks the lines of a text, with their numbers from 1; a line ends at "\n"
// and loses a "\r" before it.
class line_walker {
public:
    explicit line_walker(std::string_view text) : text_(text) {}

    // The next line into *line; false at the end of the text.
    bool next(std::string_view* line)
    {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        std::string_view found = text_.substr(pos_, end - pos_);
        if (!found.empty() && found.back() == '\r')
            found.remove_suffix(1);
        pos_ = end + 1;
        number_++;
        *line = found;
        return true;
    }

    std::size_t number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// text without spaces and tabs at either end, and without one pair of
// double quotes around it.
std::string_view trimmedcell(std::string_view text);

// The number a whole cell holds, with a decimal comma read as a point when
// decimal_comma is set; false for an empty cell, text that is not a number
// or a value that is not finite.
bool cellnumber(std::string_view cell, bool decimal_comma, double* value);

}  // namespace velmora
