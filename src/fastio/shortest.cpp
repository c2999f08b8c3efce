#include "fastio/shortest.h"

#include <charconv>

namespace velmora {

void appendshortest(std::string& text, double x)
{
    char buffer[32];  // the longest shortest form of a double has 24 characters
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, x);
    text.append(buffer, end.ptr);
}

std::string shortest(double x)
{
    std::string text;
    appendshortest(text, x);
    return text;
}

}  // namespace velmora
