#include "records/beatlabels.h"

#include <cstring>

namespace velmora {

namespace {

// Labels of codes 0 to 41; a space where a code has none.
constexpr char labels[] = " NLRaVFJASEj/Q~ | sT*D\"=pB^t+u?![]en@xf()r";
constexpr int label_count = static_cast<int>(sizeof labels) - 1;

constexpr char beat_labels[] = "NLRBAaJSVrFejnE/fQ?";

}  // namespace

char beatlabel(int code)
{
    if (code < 0 || code >= label_count || labels[code] == ' ')
        return '\0';
    return labels[code];
}

bool isbeatlabel(char label)
{
    return label != '\0' && std::strchr(beat_labels, label) != nullptr;
}

bool isbeat(int code)
{
    return isbeatlabel(beatlabel(code));
}

}  // namespace velmora
