// velmora-clean: removes what is not a heartbeat interval from a recording.
#include <cstdio>
#include <exception>

#include "clean/options.h"
#include "clean/output.h"
#include "clean/reading.h"
#include "fastio/interrupts.h"
#include "fastio/safeoutput.h"
#include "quality/cleaning.h"

namespace {

// Options are taken by value because the unit may be overridden below.
int cleanrecording(velmora::clean_options options)
{
    using namespace velmora;
    const recording_data recording = readinput(options);
    // A recording already converted to seconds forces the seconds unit, so the rules do not guess
    // it again.
    if (recording.in_seconds)
        options.rules.unit = unit_choice::seconds;

    const cleaned_series cleaned = cleanintervals(recording.values, options.rules);
    printcleaningreport(cleaned, options.rules);

    // A plain intervals file reports the removed values; other formats report the reader's drops
    // together with the rules' removals.
    const std::string report = recording.format == record_format::intervals ? removedtable(cleaned.removed)
                                                                             : droppedtable(recording, cleaned);
    // The report is written before the empty check, so it exists even when every interval was
    // removed.
    if (!options.report.empty() && !writeresult(options.report, report))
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

// Exit status 0 on success, 1 for unusable input or failed writes, 2 for command-line problems.
int main(int argc, char** argv)
{
    velmora::installinterrupthandlers("velmora-clean");
    const velmora::clean_command command = velmora::parsecleanoptions(argc, argv);
    switch (command.what) {
    case velmora::clean_command::action::help:
        return velmora::writehelp("velmora-clean", velmora::cleanhelp()) ? 0 : 1;
    case velmora::clean_command::action::usage_error:
        std::fprintf(stderr, "velmora-clean: %s\nTry 'velmora-clean --help' for more information.\n",
                     command.error.c_str());
        return 2;
    case velmora::clean_command::action::run:
        break;
    }
    // Read errors and any other exception print one line and exit 1.
    try {
        return cleanrecording(command.options);
    } catch (const velmora::record_error& error) {
        std::fprintf(stderr, "velmora-clean: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-clean: %s\n", error.what());
        return 1;
    }
}
