#pragma once

#include <vector>

#include "scan/tablefile.h"

namespace velmora {

// The checks of the share tables that --merge makes before it places their
// rows. Each names on standard error every table it refuses, with what to
// do, and returns false then.

// Every table has the settings column, and every row of every table the
// same settings: the shares of one run. A table without the column (from a
// velmora-scan before it had one) cannot be checked, and is refused.
bool madealike(const std::vector<const scan_table_file*>& tables);

// No two tables hold the same rows: a table named twice, or a copy of it
// under another name. For a merge without a file list, where nothing else
// tells a repeated share from two shares.
bool eachgivenonce(const std::vector<const scan_table_file*>& tables);

}  // namespace velmora
