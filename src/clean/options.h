#pragma once

#include <string>

#include "quality/cleaning.h"
#include "records/recording.h"

namespace velmora {

// velmora-clean's command line.
struct clean_options {
    std::string input;
    std::string output;  // empty: standard output
    std::string report;  // empty: no table of removed rows
    read_request reading; // the format and how to read it (its unit is rules.unit)
    cleaning_rules rules;
};

struct clean_command {
    enum class action { run, help, usage_error } what = action::run;
    clean_options options;
    std::string error;  // for usage_error: what is wrong, in plain English
};

// Reads the command line: `velmora-clean [options] INPUT [OUTPUT]`.
clean_command parsecleanoptions(int argc, char** argv);

// The --help text, with the default of every rule.
std::string cleanhelp();

}  // namespace velmora
