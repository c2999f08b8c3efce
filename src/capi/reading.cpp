// Reading a recording from a file.

#include <string>

#include "analysis/recording.h"
#include "capi/call.h"
#include "capi/options.h"
#include "capi/result.h"

using namespace velmora;
using namespace velmora::capi;

extern "C" velmora_status velmora_read(const char* path, const velmora_options* options, velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        required(path, "path");
        const velmora_options chosen = options == nullptr ? velmora_options() : *options;
        checkinterrupt(chosen);
        read_values read = readvalues(path);
        if (read.values.empty())
            throw call_error(VELMORA_READ_FAILED, std::string(path) + ": " + read.message);
        auto fields = std::make_unique<velmora_result>();
        fields->addnumbers("intervals", std::move(read.values));
        *result = fields.release();
    });
}
