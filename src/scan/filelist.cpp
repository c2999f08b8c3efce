/*
 * Builds the scan's input list from command-line paths plus a list file or standard input, then
 * cuts it to the run's shard. readlist drops carriage returns, blank lines and # lines. shareof
 * takes each block by integer bounds, so consecutive shards neither overlap nor skip a path.
 */
#include "scan/filelist.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace velmora {

namespace {

std::vector<std::string> readlist(std::istream& in)
{
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(in, line)) {
        // Strips a CRLF line end so the path does not keep a trailing carriage return.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and comments name no file (a name that starts with #
        // is given as ./#name).
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        paths.push_back(line);
    }
    return paths;
}

}  // namespace

std::vector<std::string> shareof(const std::vector<std::string>& files, int shard, int shards)
{
    const long long n = static_cast<long long>(files.size());
    // Products are formed in long long before dividing, so n times shard cannot overflow; e.g. 10
    // files in 3 shards give blocks [0,3), [3,6) and [6,10).
    const long long first = n * (shard - 1) / shards;
    const long long last = n * shard / shards;
    return std::vector<std::string>(files.begin() + first, files.begin() + last);
}

std::vector<std::string> listedfiles(const std::string& path)
{
    if (path == "-")
        return readlist(std::cin);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fprintf(stderr,
                     "velmora-scan: the file list %s is a directory; --files-from takes a file that names one input "
                     "path per line (ls DIR/* > list.txt makes one)\n",
                     path.c_str());
        std::exit(2);
    }
    std::ifstream list(path);
    if (!list) {
        std::fprintf(stderr, "velmora-scan: cannot read the file list %s\n", path.c_str());
        std::exit(2);
    }
    return readlist(list);
}

std::vector<std::string> scanfiles(const scan_options& options)
{
    std::vector<std::string> files = options.files;
    if (!options.files_from.empty()) {
        const std::vector<std::string> listed = listedfiles(options.files_from);
        files.insert(files.end(), listed.begin(), listed.end());
    }
    // The check is on the combined list, so it triggers only when both the command line and the
    // list file give no path.
    if (files.empty()) {
        std::fprintf(stderr, "velmora-scan: the file list %s names no files\n", options.files_from.c_str());
        std::exit(2);
    }
    return shareof(files, options.shard, options.shards);
}

}  // namespace velmora
