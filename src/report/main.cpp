// velmora-report: a self-contained HTML page per recording, one for the
// cohort, and the table of every number they show.
#include <cstdio>

#include "fastio/interrupts.h"
#include "report/options.h"
#include "report/run.h"

int main(int argc, char** argv)
{
    using namespace velmora;
    installinterrupthandlers("velmora-report");
    const report_options options = parsereportoptions(argc, argv);
    std::vector<std::string> all, share;
    reportfiles(options, &all, &share);
    table_rows given;
    if (!readgivenrows(options.index_only ? all : share, options, &given))
        return 1;
    if (!makereportdirectory(options.directory))
        return 1;
    const report_outcome outcome = writereport(all, options, given);
    return outcome.failed_rows == 0 && outcome.failed_files == 0 ? 0 : 1;
}
