#pragma once

#include <string>
#include <vector>

#include "scan/options.h"

namespace velmora {

// The input paths of the scan: those of the command line, then those of
// --files-from (one per line; empty lines skipped), cut to the run's share
// of --shard: share K of N is the K-th of N consecutive blocks of nearly
// equal size, so the shares' tables in order make the whole table. Ends the
// process with status 2 when --files-from cannot be read or nothing is left
// to scan but the list was empty.
std::vector<std::string> scanfiles(const scan_options& options);

// The paths listed in the file at path ("-": standard input), one per line,
// empty lines skipped. Ends the process with status 2 when it cannot be read.
std::vector<std::string> listedfiles(const std::string& path);

// The K-th (from 1) of N consecutive blocks of the list.
std::vector<std::string> shareof(const std::vector<std::string>& files, int shard, int shards);

}  // namespace velmora
