/*
 * Turns velmora-clean's command line into a clean_command. getopt_long walks the options, each
 * filling the cleaning rules or the read request, and the first problem ends the parse as a
 * usage_error with its message. The operands then give INPUT and an optional OUTPUT, the rules and
 * the request are checked as a whole, and the rules' unit is copied into the request. The help
 * text takes its numbers from a default cleaning_rules.
 */
#include "clean/options.h"

#include <getopt.h>

#include <cstdlib>

#include "numeric/optionnumbers.h"
#include "quality/printfstring.h"
#include "records/formatshelp.h"

namespace velmora {

namespace {

enum option_code : int {
    // Codes start at 1000 so they cannot clash with the characters getopt_long returns, such as
    // 'h' or ':'.
    opt_unit = 1000,
    opt_offset_factor,
    opt_no_offset,
    opt_min,
    opt_max,
    opt_no_range,
    opt_neighbours,
    opt_threshold,
    opt_no_neighbourhood,
    opt_report,
    opt_format,
    opt_column,
    opt_normal,
    opt_frequency,
};

// getopt_long needs the all-null entry to find the end.
const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"unit", required_argument, nullptr, opt_unit},
    {"offset-factor", required_argument, nullptr, opt_offset_factor},
    {"no-offset", no_argument, nullptr, opt_no_offset},
    {"min", required_argument, nullptr, opt_min},
    {"max", required_argument, nullptr, opt_max},
    {"no-range", no_argument, nullptr, opt_no_range},
    {"neighbours", required_argument, nullptr, opt_neighbours},
    {"threshold", required_argument, nullptr, opt_threshold},
    {"no-neighbourhood", no_argument, nullptr, opt_no_neighbourhood},
    {"report", required_argument, nullptr, opt_report},
    {"format", required_argument, nullptr, opt_format},
    {"column", required_argument, nullptr, opt_column},
    {"normal", required_argument, nullptr, opt_normal},
    {"frequency", required_argument, nullptr, opt_frequency},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

clean_command parsecleanoptions(int argc, char** argv)
{
    clean_command command;
    cleaning_rules& rules = command.options.rules;
    // fail returns a copy of command marked as a usage error, so each case can end the parse in
    // one return.
    auto fail = [&command](std::string message) {
        command.what = clean_command::action::usage_error;
        command.error = std::move(message);
        return command;
    };

    optind = 0;  // a fresh scan, also when called more than once
    // getopt's own messages are off; every error text comes from fail.
    opterr = 0;
    int code = 0;
    // The leading ':' makes a missing value return ':' rather than '?', so "needs a value" is told
    // apart from an unknown option.
    while ((code = getopt_long(argc, argv, ":h", long_options, nullptr)) != -1) {
        // The argument just consumed, used only for the two error messages: "--frobnicate" gives
        // "Unknown option '--frobnicate'."
        const char* name = (optind >= 1 && optind <= argc) ? argv[optind - 1] : "";
        switch (code) {
        case 'h':
            command.what = clean_command::action::help;
            return command;
        case opt_unit: {
            // Compared exactly, so "MS" or "sec" is refused.
            const std::string unit = optarg;
            if (unit == "auto")
                rules.unit = unit_choice::automatic;
            else if (unit == "s")
                rules.unit = unit_choice::seconds;
            else if (unit == "ms")
                rules.unit = unit_choice::milliseconds;
            else
                return fail("--unit takes auto, s or ms, not '" + unit + "'.");
            break;
        }
        case opt_offset_factor:
            // Only the form of the number is checked here; the values are checked together by
            // rulesproblem after all options.
            if (!readoptionnumber(optarg, &rules.offset_factor))
                return fail(std::string("--offset-factor needs a number, not '") + optarg + "'.");
            break;
        case opt_no_offset:
            // The --no-* options only switch a rule off, and a repeated option keeps its last
            // value.
            rules.remove_offset = false;
            break;
        case opt_min:
            if (!readoptionnumber(optarg, &rules.min_seconds))
                return fail(std::string("--min needs a number of seconds, not '") + optarg + "'.");
            break;
        case opt_max:
            if (!readoptionnumber(optarg, &rules.max_seconds))
                return fail(std::string("--max needs a number of seconds, not '") + optarg + "'.");
            break;
        case opt_no_range:
            rules.apply_range = false;
            break;
        case opt_neighbours:
            if (!readoptionwhole(optarg, &rules.neighbours))
                return fail(std::string("--neighbours needs a whole number, not '") + optarg + "'.");
            break;
        case opt_threshold:
            if (!readoptionnumber(optarg, &rules.threshold))
                return fail(std::string("--threshold needs a number, not '") + optarg + "'.");
            break;
        case opt_no_neighbourhood:
            rules.apply_neighbourhood = false;
            break;
        case opt_report:
            command.options.report = optarg;
            // "--report=" gives an empty name and is refused.
            if (command.options.report.empty())
                return fail("--report needs a file name.");
            break;
        case opt_format:
            if (!parseformat(optarg, &command.options.reading.format))
                return fail(std::string("--format takes auto, intervals, times, delimited or wfdb, not '") + optarg + "'.");
            break;
        case opt_column:
            // Column and normal are taken as given and checked later by requestproblem.
            command.options.reading.column = optarg;
            break;
        case opt_normal:
            command.options.reading.normal = optarg;
            break;
        case opt_frequency:
            // The negated comparison also refuses NaN; 0 and -5 are refused.
            if (!readoptionnumber(optarg, &command.options.reading.frequency) || !(command.options.reading.frequency > 0.0))
                return fail(std::string("--frequency needs a positive number of samples per second, not '") + optarg + "'.");
            break;
        case ':':
            return fail(std::string(name) + " needs a value.");
        default:
            return fail(std::string("Unknown option '") + name + "'.");
        }
    }

    // The operands are what getopt_long leaves from optind on.
    const int operands = argc - optind;
    if (operands < 1)
        return fail("Name the file of intervals to clean.");
    if (operands > 2)
        return fail(printfstring("Expected INPUT and at most one OUTPUT, got %d file names.", operands));
    command.options.input = argv[optind];
    if (command.options.input.empty())
        return fail("INPUT is an empty name: name the file of intervals to clean.");
    if (operands == 2) {
        command.options.output = argv[optind + 1];
        if (command.options.output.empty())
            return fail("OUTPUT is an empty name: name the file to write, or leave it out for standard output.");
    }
    // The rules are checked only after every option is read, so --max may come before --min.
    if (const std::string problem = rulesproblem(rules); !problem.empty())
        return fail(problem);
    // The read request's unit follows --unit, so one option governs both reading and cleaning.
    command.options.reading.unit = rules.unit == unit_choice::seconds        ? record_unit::seconds
                                   : rules.unit == unit_choice::milliseconds ? record_unit::milliseconds
                                                                             : record_unit::automatic;
    if (const std::string problem = requestproblem(command.options.reading); !problem.empty())
        return fail(problem);
    return command;
}

std::string cleanhelp()
{
    // A default-constructed rules supplies every number the help shows, so the text follows the
    // defaults.
    const cleaning_rules defaults;
    // The arguments follow the placeholders in order. The neighbourhood line shows 2 × neighbours
    // in all and the threshold as a percentage (0.2 shows as 20%), while the options list shows
    // the threshold as a fraction.
    return printfstring(R"(Usage: velmora-clean [options] INPUT [OUTPUT]

Removes from a file of heartbeat intervals what is not a heartbeat interval,
so that velmora's results describe the heart and not the recorder. Writes the
kept intervals in seconds, one per line, to OUTPUT (standard output when it
is left out), and reports on standard error what each rule removed.

INPUT may be in any format below. For the intervals format the unit is
decided from all the values: milliseconds when their median is above 100,
else seconds; the other formats are turned into seconds as they are read.
The rules, in
this order:

  offset         the first value, when it is more than %g times the median of
                 the others: the time from the start of the recording to the
                 first beat
  range          values outside %.1f to %.1f seconds
  neighbourhood  values more than %g%% away from the median of their %d
                 neighbours (%d before, %d after): ectopic beats, beats split
                 in two, missed beats

Removing an interval splices the time axis: the intervals after it move
earlier.

Options:
  --unit auto|s|ms       the unit of INPUT (default auto, see above)
  --offset-factor F      remove a first value above F times the median of
                         the others (default %g)
  --no-offset            keep the first value
  --min S, --max S       the range of accepted intervals, in seconds
                         (default %.1f and %.1f)
  --no-range             accept intervals of any length
  --neighbours N         neighbours on each side for the local median
                         (default %d)
  --threshold R          largest accepted distance from the local median, as
                         a fraction of it (default %g)
  --no-neighbourhood     switch the neighbourhood rule off
  --report FILE          write the removed rows to FILE as a tab-separated
                         table: row (counted from 1), value as read, rule;
                         for the other formats: row, beat time, value in
                         seconds, and the reason (a beat label, "empty",
                         "not a number" or the rule)
  -h, --help             show this text

%s
OUTPUT and FILE are replaced only when the run succeeds, and only as a whole
(a symbolic link keeps leading to the replaced file); - means standard
output, and a device or pipe is written through. The exit status is 0
on success, 1 when INPUT is unusable, the rules removed every interval or a
result cannot be written, and 2 when the command line is unusable.
)",
                        defaults.offset_factor, defaults.min_seconds, defaults.max_seconds, 100.0 * defaults.threshold,
                        2 * defaults.neighbours, defaults.neighbours, defaults.neighbours, defaults.offset_factor,
                        defaults.min_seconds, defaults.max_seconds, defaults.neighbours, defaults.threshold,
                        formatshelp().c_str());
}

}  // namespace velmora
