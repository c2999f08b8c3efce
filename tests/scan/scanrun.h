#pragma once

// Running the built velmora-scan and taking its table apart.

#include <string>
#include <vector>

#include "support/run_process.h"

namespace velmora::testing {

inline process_result runscan(std::vector<std::string> args, const std::string& cwd = "")
{
    args.insert(args.begin(), "velmora-scan");
    return run_program(VELMORA_SCAN_BIN, args, cwd);
}

#ifdef VELMORA_PROJECT_VERSION  // with velmora-scan's sources
// The settings column of a scan at the default options.
inline const std::string default_settings =
    "velmora=" VELMORA_PROJECT_VERSION " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off "
    "surrogates=0";
#endif

// The tab-separated fields of a table row; a trailing tab ends in an empty field.
inline std::vector<std::string> tablefields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

// The field of a row under the column of that name in the header line; ""
// when the header has no such column.
inline std::string fieldnamed(const std::string& header, const std::string& row, const std::string& name)
{
    const std::vector<std::string> names = tablefields(header);
    const std::vector<std::string> fields = tablefields(row);
    for (std::size_t k = 0; k < names.size() && k < fields.size(); k++)
        if (names[k] == name)
            return fields[k];
    return "";
}

}  // namespace velmora::testing
