/*
 * Turns velmora-scan's command line into a scan_options, or prints the problem with a hint to
 * standard error and exits with status 2. parsescanoptions joins the scan's long options to those
 * of an optional extension (a command that takes these options and adds its own), runs getopt_long
 * over them, and passes any letter it does not know to the extension's take callback. The program
 * name in every message is a file-level variable that the extension may replace before parsing
 * starts. Help is assembled from the usage text (or the extension's), the flag words wrapped by
 * flagshelp, and the formats help. Once every option has been read, the reading request, the
 * ranges and the polynomial order are checked, the remaining arguments become files, and the rules
 * for --merge or the window options are applied.
 */
#include "scan/options.h"

#include <getopt.h>
#include <unistd.h>
#include <sched.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "analysis/flags.h"
#include "analysis/optionranges.h"
#include "analysis/scales.h"
#include "analysis/timetext.h"
#include "fastio/safeoutput.h"
#include "numeric/optionnumbers.h"
#include "records/formatshelp.h"

namespace velmora {

namespace {

// The help text of velmora-scan itself; an extension that brings its own help replaces it.
// VELMORA_PROJECT_VERSION is joined to the text by literal concatenation, so it must be defined as
// a string literal when this file is compiled.
const char* const usage_text =
    "Usage: velmora-scan [options] FILE...\n"
    "       velmora-scan --merge [--files-from LIST] TABLE...\n"
    "\n"
    "Estimates lambda, the non-Gaussianity of heartbeat-interval increments, for\n"
    "every FILE at every scale, exactly as velmora does, and prints one table\n"
    "(tab-separated, one header line) on standard output:\n"
    "  file  scale_s  scale_pts  n_intervals  n_increments  sd  lambda  lambda2\n"
    "  status  flags  message  settings\n"
    "In the file column a tab, line feed, carriage return or backslash of a file\n"
    "name is written \\t, \\n, \\r or \\\\, so that every row names its file.\n"
    "sd is 1000 x the standard deviation of the increments, as velmora's summary\n"
    "prints it; lambda2 is lambda squared as estimated (lambda is 0 where it is at\n"
    "or below zero); status is ok or error, and message says what went wrong;\n"
    "flags, comma-separated words listed below, say why a row's lambda should not\n"
    "be published as it stands (empty when there is nothing to say). Each file\n"
    "is read and resampled once; no series file is written. A file of intervals\n"
    "is in milliseconds when the median of its values is above 100, else in\n"
    "seconds (velmora itself looks at the first value only), unless --unit says.\n"
    "settings says how the table was made, the same on every row: the version and\n"
    "every option that changes the numbers, as key=value pairs separated by\n"
    "spaces, such as\n"
    "  velmora=" VELMORA_PROJECT_VERSION " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25\n"
    "  clean=off surrogates=0\n"
    "with column, normal and frequency when given, the cleaning rules with --clean,\n"
    "window, step, period and start_time with windows, and kind and seed with\n"
    "surrogates; a space, control character, quote, = or % in a value is\n"
    "written %XX (a column named R R as column=R%20R).\n"
    "\n"
    "Analysis options, with velmora's letters and meanings:\n"
    "  -0, -1, -3        resample by step function (default), linear interpolation\n"
    "                    or natural cubic spline\n"
    "  -t T              resampling interval in seconds (default 0.25, at least 0.01)\n"
    "  -d N              detrend with polynomials of order N; 0 does not detrend\n"
    "                    (default 2; at most 100, and at most the points of the\n"
    "                    shortest scale less 2)\n"
    "  -m M              fit by normal equations (1, default) or singular value\n"
    "                    decomposition (2)\n"
    "  -n N              histogram bins of the density files, 2 to 1000000\n"
    "                    (default 100)\n"
    "  -q Q              order of the absolute moment behind lambda, 0.01 to 10\n"
    "                    but not 2 (default 0.25)\n"
    "\n"
    "Scan options:\n"
    "  --scales LIST     scales in seconds, comma-separated; FROM:TO:COUNT adds COUNT\n"
    "                    scales spaced evenly on a log scale from FROM to TO\n"
    "                    (default 10,16,25,40,63,100,160,250,400,630,1000); both\n"
    "                    ends are always included, so COUNT is at least 2 unless\n"
    "                    FROM equals TO\n"
    "  --clean           apply velmora-clean's default rules before the analysis;\n"
    "                    a note per file on standard error says what they removed\n"
    "  --files-from PATH read more input paths from PATH, one per line (- for\n"
    "                    standard input); blank lines and lines that start with #\n"
    "                    are skipped\n"
    "  -j N              analyse N recordings side by side (default: the cores this\n"
    "                    process may use)\n"
    "  --shard K/N       take only the K-th of N equal shares of the file list, to\n"
    "                    split a cohort over machines; --merge makes the shares'\n"
    "                    tables one table\n"
    "  --dis DIR         also write each density file into DIR, as\n"
    "                    <file name>.s<scale>.dis\n"
    "  --merge           merge the tables of a cohort's shares (the TABLEs, each the\n"
    "                    output of one --shard K/N run) into one table: the header\n"
    "                    once, then the rows in the order of the file list LIST of\n"
    "                    --files-from (every share's table given once, in any\n"
    "                    order), or without it in the order of the TABLEs; a table\n"
    "                    cut short, with another header, other settings (or none:\n"
    "                    a table from an older velmora-scan must be made again) or\n"
    "                    other scales, a share missing, or a table given twice\n"
    "                    (also as a copy under another name), is named and nothing\n"
    "                    is written\n"
    "\n"
    "Windows in time (the table then has the columns window_start_s, window_end_s,\n"
    "clock_start and removed_s after file; a window is analysed as velmora\n"
    "analyses a file holding just its intervals, and removed_s is the time of the\n"
    "intervals inside it that the reader dropped or --clean removed):\n"
    "  --window D        analyse consecutive windows of D instead of the whole\n"
    "                    recording: D is seconds, or a number with s, min or h\n"
    "                    (90, 30min, 1h); only windows that end by the last beat\n"
    "                    are taken. A beat's time is its time in the recording:\n"
    "                    the sum of all intervals up to it as read (the time to\n"
    "                    the first beat included), or an annotation's sample over\n"
    "                    the frequency, or the beat time of a times file, however\n"
    "                    many intervals --clean or the labels then leave out\n"
    "  --window-step D   start a window every D (default: the window's length);\n"
    "                    shorter steps overlap the windows, longer ones leave gaps\n"
    "  --start-time T    the clock time HH:MM or HH:MM:SS at which the recordings\n"
    "                    start, for the clock_start column and --period; without\n"
    "                    it an annotation record's header gives its own (and\n"
    "                    its date)\n"
    "  --period A-B      analyse only the beats between clock times A and B\n"
    "                    (HH:MM-HH:MM, such as 22:00-06:00 over midnight), each\n"
    "                    day's stretch as one window; needs a clock time\n"
    "  --format, --column, --normal, --frequency, --unit\n"
    "                    how every FILE is read (see the formats below); a note\n"
    "                    per file on standard error says what the reader dropped;\n"
    "                    n_intervals counts the intervals analysed\n"
    "\n"
    "Surrogates (a baseline for lambda):\n"
    "  --surrogates N    also analyse N surrogates of each recording at every scale,\n"
    "                    exactly as the recording (default 0: none), and add four\n"
    "                    columns after lambda: surrogates (how many were analysed\n"
    "                    at that scale), surr_mean and surr_sd (mean and standard\n"
    "                    deviation of their lambdas) and surr_p = (1 + surrogates\n"
    "                    with lambda at least the recording's) / (1 + surrogates)\n"
    "  --surrogate-kind K iaaft (default): the same intervals reordered to keep\n"
    "                    nearly the same spectrum, as a linear Gaussian process seen\n"
    "                    through a fixed monotone function would; shuffle: the same\n"
    "                    intervals in random order\n"
    "  --seed S          a whole number from 0 to 18446744073709551615 (default 1);\n"
    "                    the same seed gives the same surrogates on every run,\n"
    "                    whatever -j, --shard or the order of the files\n"
    "  -h, --help        show this text\n"
    "\n"
    "Data-quality warnings go to standard error, prefixed with the file name, and\n"
    "into the flags of the file's rows; on a terminal a progress line shows the\n"
    "files done and the time left.\n"
    "\n"
    "Exit status: 0 when every row is ok, 1 when any row failed (or the table could\n"
    "not be written), 2 when the command line is unusable or the tables cannot be\n"
    "merged.\n";

// The flag words with their meanings, wrapped for the terminal.
std::string flagshelp()
{
    std::string text = "Flags:\n";
    for (const flag_description& flag : flagdescriptions()) {
        std::string line = std::string("  ") + flag.word;
        // Pads the name column so that the meaning starts at column 22, or one space after a
        // longer name: "  short" (7 characters) becomes 22 wide, and a 25-character name becomes
        // 26.
        line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
        std::string word;
        // Walks the meaning one character at a time; each space or the terminating NUL ends a
        // word, which is then placed on the current line or on a new one.
        for (const char* c = flag.meaning;; c++) {
            if (*c != ' ' && *c != '\0') {
                word += *c;
                continue;
            }
            // A word that would pass column 80 first flushes the current line, without its
            // trailing spaces, and starts a continuation line indented by 22 spaces, under the
            // meanings.
            if (line.size() + word.size() > 80) {
                while (line.back() == ' ')
                    line.pop_back();
                text += line + "\n";
                line = std::string(22, ' ');
            }
            line += word + ' ';
            word.clear();
            // The check comes after the word is added, so the last word of the meaning is not
            // lost.
            if (*c == '\0')
                break;
        }
        // Trims the space that each word leaves behind it before the line is written.
        while (line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

// The command whose options these are: velmora-scan, or one that takes its
// options and adds its own.
const char* program = "velmora-scan";

// Exits with status 2, the status the help gives for an unusable command line, and names program,
// which may be an extension's name, in both the message and the hint.
[[noreturn]] void usageerror(const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, problem.c_str(), program);
    std::exit(2);
}

// readoptionwhole decides which text counts as a whole number; any failure ends the process, so
// callers only ever get a parsed value.
int wholenumber(const char* text, const char* what)
{
    int value = 0;
    if (!readoptionwhole(text, &value))
        usageerror(std::string(what) + " must be a whole number, not '" + text + "'");
    return value;
}

double realnumber(const char* text, const char* what)
{
    double value = 0.0;
    if (!readoptionnumber(text, &value))
        usageerror(std::string(what) + " must be a number, not '" + text + "'");
    return value;
}

// The seed takes the full unsigned 64-bit range, which an int could not hold, so it is parsed by
// parseseed and not by wholenumber.
std::uint64_t readseed(const char* text)
{
    std::uint64_t seed = 0;
    if (!parseseed(text, &seed))
        usageerror(std::string("--seed must be a whole number from 0 to 18446744073709551615, not '") + text + "'");
    return seed;
}

void readshard(const char* text, scan_options* options)
{
    // Both numbers whole and within an int: a count that overflows is
    // refused, never wrapped.
    const std::string given = text;
    const std::size_t slash = given.find('/');
    int k = 0;
    int n = 0;
    // "2/5" gives k=2 and n=5; "3", "0/3" and "4/3" are refused. The condition stops at the first
    // failure, so n is read only when the slash and k have parsed.
    if (slash == std::string::npos || !readoptionwhole(given.substr(0, slash).c_str(), &k) ||
        !readoptionwhole(given.substr(slash + 1).c_str(), &n) || n < 1 || k < 1 || k > n)
        usageerror("--shard takes K/N with 1 <= K <= N <= " + std::to_string(INT_MAX) + ", not '" + given + "'");
    options->shard = k;
    options->shards = n;
}

// An option as a user writes it: -t, --scales.
std::string optionname(int letter, const option* long_options)
{
    // Long-only options have vals of 256 and up, so they are found here; a short letter that is
    // also a long option's val, such as 'h', is named in its long form.
    for (const option* o = long_options; o->name != nullptr; o++)
        if (o->val == letter)
            return std::string("--") + o->name;
    return std::string("-") + static_cast<char>(letter);
}

// The values start at 256, above every single-byte letter that getopt_long can return for a short
// option, so the switch can tell the two kinds apart.
enum long_only {
    scales_option = 256,
    clean_option,
    files_from_option,
    shard_option,
    dis_option,
    window_option,
    window_step_option,
    start_time_option,
    period_option,
    merge_option,
    format_option,
    column_option,
    normal_option,
    frequency_option,
    unit_option,
    surrogates_option,
    surrogate_kind_option,
    seed_option,
};

double duration(const char* text, const char* what)
{
    double seconds = 0.0;
    std::string problem;
    // parseduration accepts the forms the help lists (90, 30min, 1h); its problem text is written
    // after the option's name.
    if (!parseduration(text, &seconds, &problem))
        usageerror(std::string(what) + " " + problem);
    return seconds;
}

// An input may carry its own clock time: an annotation record, whose
// header NAME.hea stands beside it, or any file of a list not yet read.
bool mayknowclock(const scan_options& options)
{
    // Only the automatic and wfdb formats can take a clock time from an annotation record's
    // header.
    if (options.reading.format != record_format::automatic && options.reading.format != record_format::wfdb)
        return false;
    // A list file has not been read yet, so its entries cannot be ruled out; the check is left for
    // when the files are read.
    if (!options.files_from.empty())
        return true;
    for (const std::string& file : options.files) {
        const std::size_t slash = file.rfind('/');
        const std::size_t dot = file.rfind('.');
        // The extension is removed only when the last dot falls after the last slash:
        // "data/100.atr" looks for "data/100.hea", and "a.b/rec" for "a.b/rec.hea".
        const std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                                     ? file
                                     : file.substr(0, dot);
        // F_OK tests only that the header exists, not that it can be read or parsed.
        if (access((stem + ".hea").c_str(), F_OK) == 0)
            return true;
    }
    return false;
}

// The window options fit together: a step needs a window, a period a
// clock time, and a window's density files would overwrite each other.
void checkwindowoptions(const scan_options& options)
{
    const window_request& windows = options.windows;
    if (windows.step_s > 0.0 && windows.window_s <= 0.0)
        usageerror("--window-step needs --window");
    if (windows.by_period && windows.window_s > 0.0)
        usageerror("--period makes each stretch of the period one window; it cannot be combined with --window");
    // Refused only when no clock time was given and no input can supply one.
    if (windows.by_period && !windows.clock.known && !mayknowclock(options))
        usageerror("--period needs the clock time at which the recordings start: give it with --start-time HH:MM");
    if (options.windowed() && !options.dis_dir.empty())
        usageerror("--dis writes one density file per file and scale; it cannot be combined with --window or --period");
}

// The values that cannot mean anything, refused before any work with the
// range that makes sense (analysis/optionranges.h).
void checkranges(const scan_options& options, int order)
{
    // Runs after every option has been read, because the order's limit depends on the scales and
    // settings, and --scales or -t may come after -d on the command line.
    if (const std::string problem = orderproblem(order, options.scales, options.settings); !problem.empty())
        usageerror("-d " + problem);
    if (const std::string problem = binsproblem(options.settings.bin_count); !problem.empty())
        usageerror("-n " + problem);
    if (const std::string problem = momentproblem(options.settings.moment_order); !problem.empty())
        usageerror("-q " + problem);
}

}  // namespace

int availablecores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the CPUs in this process's affinity mask, not every core of the machine; if the call
    // fails or the mask is empty, one worker is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return 1;
}

scan_options parsescanoptions(int argc, char** argv)
{
    // Without an extension the program name stays velmora-scan and there are no extra options.
    return parsescanoptions(argc, argv, scan_option_extension{});
}

[[noreturn]] void scanusageerror(const std::string& problem)
{
    // Gives an extension's own checks the same message format, program name and exit status 2.
    usageerror(problem);
}

scan_options parsescanoptions(int argc, char** argv, const scan_option_extension& extension)
{
    // Set before anything is parsed, so every error message already uses the extension's name.
    if (extension.program != nullptr)
        program = extension.program;
    static const option scan_long_options[] = {
        {"scales", required_argument, nullptr, scales_option},
        {"clean", no_argument, nullptr, clean_option},
        {"files-from", required_argument, nullptr, files_from_option},
        {"shard", required_argument, nullptr, shard_option},
        {"dis", required_argument, nullptr, dis_option},
        {"window", required_argument, nullptr, window_option},
        {"window-step", required_argument, nullptr, window_step_option},
        {"start-time", required_argument, nullptr, start_time_option},
        {"period", required_argument, nullptr, period_option},
        {"merge", no_argument, nullptr, merge_option},
        {"format", required_argument, nullptr, format_option},
        {"column", required_argument, nullptr, column_option},
        {"normal", required_argument, nullptr, normal_option},
        {"frequency", required_argument, nullptr, frequency_option},
        {"unit", required_argument, nullptr, unit_option},
        {"surrogates", required_argument, nullptr, surrogates_option},
        {"surrogate-kind", required_argument, nullptr, surrogate_kind_option},
        {"seed", required_argument, nullptr, seed_option},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    // Copies the static table without its all-null terminator, appends the extension's options,
    // and then adds a new terminator, because getopt_long stops at the first all-null entry.
    std::vector<option> long_options(std::begin(scan_long_options), std::end(scan_long_options) - 1);
    long_options.insert(long_options.end(), extension.long_options.begin(), extension.long_options.end());
    long_options.push_back({nullptr, 0, nullptr, 0});
    // The leading ':' makes getopt_long return ':' for a missing value instead of '?'. Together
    // with opterr = 0, which silences getopt's own messages, every problem is worded by
    // usageerror.
    const std::string short_options = ":013t:d:m:n:q:j:h" + extension.short_options;

    scan_options options;
    options.scales = defaultscales();
    options.workers = availablecores();

    opterr = 0;
    // The order is held apart from settings until checkranges has passed it, and setpolyorder
    // applies it only then.
    int order = options.settings.poly_terms - 1;
    int letter = 0;
    std::string scan_option;  // the first option that only a scan takes, for --merge to refuse
    while ((letter = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr)) != -1) {
        // Records the first option that is not --files-from, --merge, -h or a getopt error,
        // extension options included, so that --merge can name it when refusing.
        if (scan_option.empty() && letter != files_from_option && letter != merge_option && letter != 'h' &&
            letter != ':' && letter != '?')
            scan_option = optionname(letter, long_options.data());
        switch (letter) {
        case '0': options.settings.interp_mode = 0; break;
        case '1': options.settings.interp_mode = 1; break;
        case '3': options.settings.interp_mode = 2; break;
        case 't': setinterval(&options.settings, realnumber(optarg, "-t")); break;
        case 'd':
            order = wholenumber(optarg, "-d");
            break;
        case 'm': setfitmethod(&options.settings, wholenumber(optarg, "-m")); break;
        case 'n': options.settings.bin_count = wholenumber(optarg, "-n"); break;
        case 'q': options.settings.moment_order = realnumber(optarg, "-q"); break;
        // Replaces the core count found by availablecores.
        case 'j':
            options.workers = wholenumber(optarg, "-j");
            if (options.workers < 1)
                usageerror("-j must be at least 1");
            break;
        case scales_option: {
            std::string problem;
            // parsescales returns an empty list on failure and fills in the problem; a later
            // --scales replaces an earlier one.
            options.scales = parsescales(optarg, &problem);
            if (options.scales.empty())
                usageerror("--scales: " + problem);
            break;
        }
        case clean_option: options.clean = true; break;
        case files_from_option:
            options.files_from = optarg;
            if (options.files_from.empty())
                usageerror("--files-from needs a file name (- for standard input)");
            break;
        case shard_option: readshard(optarg, &options); break;
        case dis_option:
            options.dis_dir = optarg;
            if (options.dis_dir.empty())
                usageerror("--dis needs a directory");
            break;
        case window_option: options.windows.window_s = duration(optarg, "--window"); break;
        case window_step_option: options.windows.step_s = duration(optarg, "--window-step"); break;
        case start_time_option: {
            std::string problem;
            if (!parseclocktime(optarg, &options.windows.clock.seconds_of_day, &problem))
                usageerror("--start-time " + problem);
            // Marked known only after the time has parsed, so a bad --start-time exits before
            // anything depends on it.
            options.windows.clock.known = true;
            break;
        }
        case period_option: {
            std::string problem;
            if (!parseperiod(optarg, &options.windows.period, &problem))
                usageerror("--period " + problem);
            // The parsed period and the flag are set together; checkwindowoptions uses the flag.
            options.windows.by_period = true;
            break;
        }
        case merge_option: options.merge = true; break;
        case format_option:
            if (!parseformat(optarg, &options.reading.format))
                usageerror(std::string("--format takes auto, intervals, times, delimited or wfdb, not '") + optarg + "'");
            break;
        case column_option: options.reading.column = optarg; break;
        case normal_option: options.reading.normal = optarg; break;
        case frequency_option:
            options.reading.frequency = realnumber(optarg, "--frequency");
            if (!(options.reading.frequency > 0.0))
                usageerror("--frequency must be a positive number of samples per second");
            break;
        case unit_option: {
            const std::string unit = optarg;
            if (unit != "s" && unit != "ms")
                usageerror("--unit takes s or ms, not '" + unit + "'");
            options.reading.unit = unit == "s" ? record_unit::seconds : record_unit::milliseconds;
            break;
        }
        case 'h':
            if (!extension.help.empty())
                std::exit(writehelp(program, extension.help + "\n" + flagshelp() + "\n" + formatshelp()) ? 0 : 1);
            std::exit(writehelp("velmora-scan", std::string(usage_text) + "\n" + flagshelp() + "\n" + formatshelp()) ? 0 : 1);
        case surrogates_option:
            options.surrogates.count = wholenumber(optarg, "--surrogates");
            if (options.surrogates.count < 0 || options.surrogates.count > most_surrogates)
                usageerror("--surrogates must be from 0 to " + std::to_string(most_surrogates));
            break;
        case surrogate_kind_option:
            if (!readsurrogatekind(optarg, &options.surrogates.kind))
                usageerror(std::string("--surrogate-kind must be iaaft or shuffle, not '") + optarg + "'");
            break;
        case seed_option: options.surrogates.seed = readseed(optarg); break;
        // With the leading ':', a missing value comes here; argv[optind - 1] is the option as the
        // user typed it.
        case ':': usageerror(std::string("option ") + argv[optind - 1] + " needs a value");
        default: {
            // Letters that are not the scan's own go to the extension, which returns an empty
            // string when it accepts them. '?' means no table knows the option at all.
            if (extension.take && letter != '?') {
                if (const std::string problem = extension.take(letter, optarg); !problem.empty())
                    usageerror(problem);
                break;
            }
            // For an unknown short option optopt holds its letter; otherwise the argument as typed
            // is shown. A letter from an extension that has no take callback also ends up here.
            const std::string given = (optopt != 0 && optopt < 256) ? std::string("-") + static_cast<char>(optopt)
                                                                     : std::string(argv[optind - 1]);
            usageerror("unknown option " + given);
        }
        }
    }
    // Checked after the loop, since the reading options are only judged together once all of them
    // are known.
    if (const std::string problem = requestproblem(options.reading); !problem.empty())
        usageerror(problem);
    checkranges(options, order);
    setpolyorder(&options.settings, order);
    // getopt_long moves the operands behind the options, so everything from optind on is a file,
    // or a table with --merge.
    for (int i = optind; i < argc; i++)
        options.files.push_back(argv[i]);
    // --merge returns before the window checks and the input check; it takes only --files-from and
    // the tables, and needs at least one table.
    if (options.merge) {
        if (!scan_option.empty())
            usageerror("--merge takes only --files-from and the tables, not " + scan_option);
        if (options.files.empty())
            usageerror("--merge needs the tables to merge");
        if (options.files_from == "-")
            usageerror("--merge reads the file list from a file, not from standard input");
        return options;
    }
    // Either FILE arguments or a --files-from list is enough for a scan.
    if (options.files.empty() && options.files_from.empty())
        usageerror("no input files");
    // Run last, because mayknowclock needs both the reading format and the file list.
    checkwindowoptions(options);
    return options;
}

}  // namespace velmora
