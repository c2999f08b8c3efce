/*
 * Parses option text with strtod and strtol, accepting it only when the whole text is consumed and
 * the value is finite or fits an int; the output is written only on success.
 */
#include "numeric/optionnumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace velmora {

bool readoptionnumber(const char* text, double* value)
{
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

bool readoptionwhole(const char* text, int* value)
{
    char* end = nullptr;
    // Cleared first because strtol sets ERANGE on overflow but never resets errno.
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace velmora
