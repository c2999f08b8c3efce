#pragma once

#include <cstddef>

namespace velmora {

// Room formatfixed needs for any double: the longest finite value (309
// integer digits), sign, point and digits, or the width, and a NUL.
constexpr std::size_t fixedroom(int precision, int width = 0)
{
    const std::size_t longest = 312 + static_cast<std::size_t>(precision < 0 ? 6 : precision);
    const std::size_t padded = static_cast<std::size_t>(width < 0 ? 0 : width);
    return (padded > longest ? padded : longest) + 1;
}

// Writes x exactly as printf("%*.*f", width, precision, x) does (the "C"
// locale; "%lf" is precision 6, width 0) and returns the end of the text,
// which is not NUL-terminated. The digits are the exact binary value rounded
// half to even; a negative value that rounds to zero, and -0, keep their
// sign; nan, -nan, inf and -inf are spelt as printf spells them, and a
// narrow text is padded on the left with spaces. out must have
// fixedroom(precision, width) bytes.
char* formatfixed(char* out, double x, int precision, int width = 0);

}  // namespace velmora
