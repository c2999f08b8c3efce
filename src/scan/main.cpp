// velmora-scan: lambda for many recordings at many scales, in one table.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fastio/interrupts.h"
#include "scan/densityfiles.h"
#include "scan/filelist.h"
#include "scan/merge.h"
#include "scan/options.h"
#include "scan/runner.h"

int main(int argc, char** argv)
{
    using namespace velmora;
    installinterrupthandlers("velmora-scan");
    const scan_options options = parsescanoptions(argc, argv);
    // Merging reads the given paths as tables and returns before any file list or density
    // directory is touched.
    if (options.merge)
        return mergetables(options.files, options.files_from);

    const std::vector<std::string> files = scanfiles(options);
    // The directory is prepared before the scan, so a bad --dis stops the run before any recording
    // is analysed.
    if (!options.dis_dir.empty())
        preparedensitydir(options.dis_dir, files);

    const scan_totals totals = runscan(files, options);

    // A failed table write outranks failed recordings: status 1 with the write error, EFBIG
    // explained as the file size limit.
    if (totals.output_failed) {
        std::fprintf(stderr, "velmora-scan: cannot write the table to standard output: %s\n",
                     totals.output_error == EFBIG ? "it would grow past the largest file this process may write "
                                                    "(see ulimit -f)"
                                                  : std::strerror(totals.output_error));
        return 1;
    }
    // Otherwise status 1 only when some recording failed.
    return totals.failed == 0 ? 0 : 1;
}
