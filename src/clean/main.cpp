// velmora-clean: removes what is not a heartbeat interval from a recording.
#include <cstdio>
#include <exception>
#include <span>

#include "clean/options.h"
#include "clean/output.h"
#include "input/readseries.h"
#include "quality/cleaning.h"

namespace {

int cleanrecording(const velmora::clean_options& options)
{
    using namespace velmora;
    program_name = "velmora-clean";
    const int n = readseries(options.input.c_str());
    if (n == 0)
        return 1;
    checkintervals(intervals, n);

    const cleaned_series cleaned =
        cleanintervals(std::span<const double>(intervals + 1, static_cast<std::size_t>(n)), options.rules);
    printcleaningreport(cleaned, options.rules);

    if (!options.report.empty() && !writeresult(options.report, removedtable(cleaned.removed)))
        return 1;
    if (cleaned.intervals.empty()) {
        std::fprintf(stderr, "velmora-clean: the rules removed every interval, so nothing was written. "
                             "Check the unit and the rules (velmora-clean --help).\n");
        return 1;
    }
    if (!writeresult(options.output, intervalstext(cleaned.intervals)))
        return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const velmora::clean_command command = velmora::parsecleanoptions(argc, argv);
    switch (command.what) {
    case velmora::clean_command::action::help:
        std::fputs(velmora::cleanhelp().c_str(), stdout);
        return (std::fflush(stdout) == 0) ? 0 : 1;
    case velmora::clean_command::action::usage_error:
        std::fprintf(stderr, "velmora-clean: %s\nTry 'velmora-clean --help' for more information.\n",
                     command.error.c_str());
        return 2;
    case velmora::clean_command::action::run:
        break;
    }
    try {
        return cleanrecording(command.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-clean: %s\n", error.what());
        return 1;
    }
}
