/*
 * Maps measure_kind to its command-line name and back. parsemeasure compares the text exactly
 * against each name, and unknown text leaves *measure unchanged.
 */
#include "compare/measure.h"

namespace velmora {

const char* measurename(measure_kind measure)
{
    switch (measure) {
    case measure_kind::lambda: return "lambda";
    case measure_kind::excess: return "excess";
    case measure_kind::z: return "z";
    }
    return "lambda";
}

bool parsemeasure(const std::string& text, measure_kind* measure)
{
    for (measure_kind m : {measure_kind::lambda, measure_kind::excess, measure_kind::z})
        if (text == measurename(m)) {
            *measure = m;
            return true;
        }
    return false;
}

}  // namespace velmora
