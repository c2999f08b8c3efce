// The version and the per-thread message of the C interface.

#include <string>

#include "capi/call.h"

namespace velmora::capi {

namespace {
thread_local std::string last_message;
}

void setlastmessage(const std::string& message)
{
    try {
        last_message = message;
    } catch (...) {
        last_message.clear();  // no memory even for the message: an empty one
    }
}

}  // namespace velmora::capi

extern "C" const char* velmora_version(void)
{
    return VELMORA_VERSION;
}

extern "C" const char* velmora_last_message(void)
{
    return velmora::capi::last_message.c_str();
}
