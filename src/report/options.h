#pragma once

#include <regex>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "scan/options.h"

namespace velmora {


struct report_options {
    scan_options scan;                 // how the recordings are read, cleaned and analysed
    std::vector<group_pattern> groups; // as velmora-compare takes them; the first is the reference
    std::string directory;             // where the pages go
    std::vector<double> report_scales; // the scales of the cohort page's columns
    std::string command_line;          // as given, for the pages' provenance
    std::string table;                 // --table: the numbers from this velmora-scan table, not analysed again
    bool index_only = false;           // the cohort page and tables from --table, no recording's page
    bool pdf = false;                  // each page also as PDF, printed by chromium
    std::string chromium;              // its path, with pdf
};

// Reads the command line: velmora-scan's options and the report's own.
// --help prints the usage text and ends with status 0; an unusable command
// line says why and ends with status 2.
report_options parsereportoptions(int argc, char** argv);

// The group of a recording: the name of the first group whose pattern
// matches somewhere in its path, or empty.
std::string groupof(const std::string& path, const std::vector<group_pattern>& groups);

}  // namespace velmora
