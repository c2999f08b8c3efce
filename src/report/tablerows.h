#pragma once

#include <map>
#include <string>
#include <vector>

#include "scan/options.h"
#include "scan/table.h"

namespace velmora {

// A velmora-scan table's rows by file, in their order, for --table: the
// numbers of a cohort analysed elsewhere (a cluster's merged table).
using table_rows = std::map<std::string, std::vector<scan_row>>;

// Reads the table at path, made with the whole-recording layout of these
// options (no windows; the surrogate columns when options ask for
// surrogates) and, on every row, exactly these options' settings; every
// file in files must have a row at every scale of the options, in order.
// False with why in *problem otherwise.
bool readtablerows(const std::string& path, const scan_options& options, const std::vector<std::string>& files,
                   table_rows* rows, std::string* problem);

}  // namespace velmora
