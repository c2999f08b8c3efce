#pragma once

#include <string>

#include "numeric/run_settings.h"

namespace velmora {

// The input file, the last command-line argument, and the two result files
// written beside it.
struct run_names {
    std::string input_name;
    std::string tms_name;  // input_name + ".tms": resampled series and increments
    std::string dis_name;  // input_name + ".dis": histogram and model densities
};

// Reads the options into settings and forms the file names; prints the usage
// text and ends the process with status 1 when the command line is unusable.
void parseoptions(int argc, char** argv, run_settings* settings, run_names* names);

// The usage text, in Shift_JIS, on standard error.
void usage();

}  // namespace velmora
