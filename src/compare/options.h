#pragma once

#include <string>
#include <vector>

#include "compare/comparison.h"
#include "compare/output.h"

namespace velmora {

struct compare_options {
    compare_settings settings;
    output_format format = output_format::tsv;
    std::vector<std::string> tables;  // paths, "-" for standard input
};

// Reads the command line. --help prints the usage text and ends with status
// 0; an unusable command line says why and ends with status 2.
compare_options parsecompareoptions(int argc, char** argv);

// Reads NAME=REGEX as --group takes it (ECMAScript); false with the reason
// in problem for a missing name or an invalid pattern.
bool parsegroup(const std::string& text, group_pattern* group, std::string* problem);

}  // namespace velmora
