#pragma once

#include <string>
#include <vector>

namespace velmora {

// Merges the tables that shares of a cohort wrote into one table on standard
// output: the header once, then the rows in the order of the file list at
// files_from when it is not empty (the tables must then be every share of
// one --shard K/N run over that list, in any order), otherwise in the order
// of the tables as named. A table cut short, with another header, with other
// settings or none (scan/sharechecks.h) or with other scales, or a share
// missing or given twice (also as a copy), is named on standard error and
// nothing is written. Returns the exit status: 0 when every row is ok,
// 1 when some row has status error or the table could not be written, 2 when
// the tables cannot be merged.
int mergetables(const std::vector<std::string>& paths, const std::string& files_from);

}  // namespace velmora
