#pragma once

// Running the built velmora-clean and reading lambda from velmora's summary.

#include <string>
#include <vector>

#include "support/run_process.h"

namespace velmora::testing {

inline process_result run_clean(const std::vector<std::string>& args, const std::string& cwd = "")
{
    std::vector<std::string> full{"velmora-clean"};
    full.insert(full.end(), args.begin(), args.end());
    return run_program(VELMORA_CLEAN_BIN, full, cwd);
}

// Lambda from velmora's summary line (its last field), after a run with
// default options on the file name in the directory dir; -1 when the run
// failed.
inline double lambdaof(const std::string& dir, const std::string& name)
{
    const process_result run = run_velmora({name}, dir);
    const std::size_t tab = run.out.rfind('\t');
    if (run.status != 0 || tab == std::string::npos)
        return -1.0;
    return std::stod(run.out.substr(tab + 1));
}

}  // namespace velmora::testing
