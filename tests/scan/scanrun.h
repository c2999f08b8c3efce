#pragma once

// Running the built velmora-scan and taking its table apart.

#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/tablefields.h"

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

}  // namespace velmora::testing
