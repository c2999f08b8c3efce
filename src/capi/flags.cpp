// The meanings of the flag words that analyse and scan give.

#include <cstring>

#include "analysis/flags.h"
#include "velmora/velmora.h"

extern "C" const char* velmora_flag_meaning(const char* word)
{
    if (word == nullptr)
        return nullptr;
    for (const velmora::flag_description& flag : velmora::flagdescriptions())
        if (std::strcmp(flag.word, word) == 0)
            return flag.meaning;
    return nullptr;
}
