#pragma once

#include <string>
#include <vector>

#include "scan/options.h"

namespace velmora {

// The input paths of the scan: those of the command line, then those of
// --files-from (one per line; blank lines and lines that start with # are
// skipped), cut to the run's share of --shard: share K of N is the K-th of N
// consecutive blocks of nearly equal size, so the shares' tables in order
// make the whole table. Ends the process with status 2 when --files-from is
// a directory or cannot be read, or when the list names no file.
std::vector<std::string> scanfiles(const scan_options& options);

// The paths listed in the file at path ("-": standard input), one per line,
// blank lines and lines that start with # skipped. Ends the process with
// status 2 when it is a directory or cannot be read.
std::vector<std::string> listedfiles(const std::string& path);

// The K-th (from 1) of N consecutive blocks of the list.
std::vector<std::string> shareof(const std::vector<std::string>& files, int shard, int shards);

}  // namespace velmora
