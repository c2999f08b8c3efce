/*
 * Turns the command line into report_options. velmora-scan's parser reads every option and hands
 * the report's own options to a callback that fills the report fields; the combined result is then
 * checked for combinations the report refuses. Report scales that were not given get defaults from
 * the analysed scales, --pdf looks up chromium and stops the run at once when it is missing, and
 * the command line is stored quoted for the pages' provenance. groupof later assigns each
 * recording's path to the first matching group.
 */
#include "report/options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "analysis/scales.h"
#include "compare/options.h"
#include "fastio/shortest.h"
#include "report/pdf.h"

namespace velmora {

namespace {

// This is the help text handed to velmora-scan's parser. The options it lists as refused at its
// end are the ones rejected by the checks after parsing.
const char* const usage_text =
    "Usage: velmora-report [velmora-scan's options] [--group NAME=REGEX]... -o DIR FILE...\n"
    "\n"
    "Analyses every recording FILE as velmora-scan does (lambda, the\n"
    "non-Gaussianity of heartbeat-interval increments, at every scale) and writes\n"
    "into the directory DIR, made when missing:\n"
    "  <name>.html   a page per recording (<name> is the file's name without its\n"
    "                folders): where it came from (version, command line, path,\n"
    "                size, SHA-256, format, settings, date), its quality (beats\n"
    "                read, dropped and removed, usable time per hour, flags in\n"
    "                plain words), its tachogram, lambda against scale with the\n"
    "                surrogates' band, densities at three scales, lambda\n"
    "                through the day in windows of an hour (recordings of 4 h\n"
    "                or more), its sensitivity to cleaning, a methods paragraph\n"
    "                and the numbers;\n"
    "  index.html    the cohort: a row per recording with a link to its page,\n"
    "                and every recording's lambda against scale, by group;\n"
    "  report.tsv    velmora-scan's table for the same options: every number the\n"
    "                pages show;\n"
    "  report-windows.tsv\n"
    "                velmora-scan's table for the same options with --window 1h\n"
    "                at the --report-scales, without surrogates: the numbers of\n"
    "                lambda through the day;\n"
    "  report-cleaning.tsv\n"
    "                lambda at the shortest and the middle scale with the\n"
    "                cleaning's neighbourhood rule at 20%, 30%, 50% and off:\n"
    "                velmora-scan's numbers for what velmora-clean --threshold\n"
    "                (or --no-neighbourhood) writes.\n"
    "Each page is one file that opens from disk without a network: style and\n"
    "figures (SVG) inline, no script. Files already in DIR are replaced whole,\n"
    "never left half written.\n"
    "\n"
    "Report options:\n"
    "  -o, --output DIR  the directory of the pages (required)\n"
    "  --group NAME=REGEX\n"
    "                    a recording whose path matches the regular expression\n"
    "                    REGEX (ECMAScript, anywhere in the path) belongs to\n"
    "                    group NAME, as velmora-compare takes it; repeat for\n"
    "                    more groups. With two groups or more, the cohort page\n"
    "                    compares each with the first at every scale as\n"
    "                    velmora-compare does (report-compare.tsv)\n"
    "  --report-scales LIST\n"
    "                    the scales in seconds (comma-separated) whose lambda the\n"
    "                    cohort page lists; each must be one of --scales (default\n"
    "                    25,100, those of them analysed, else the shortest and the\n"
    "                    longest scale)\n"
    "  --table FILE      take the numbers from FILE, a velmora-scan table of the\n"
    "                    same recordings made with the same options (a cohort's\n"
    "                    table merged from a cluster run, surrogates and all),\n"
    "                    instead of analysing them again; the recordings are\n"
    "                    still read for their quality, tachogram, densities,\n"
    "                    lambda through the day and cleaning. A table made with\n"
    "                    other settings, or lacking a recording or a scale, is\n"
    "                    refused before anything is written\n"
    "  --shard K/N       write only the pages of the K-th of N equal shares of the\n"
    "                    recordings (as velmora-scan --shard cuts them), and the\n"
    "                    share's report-windows.K-of-N.tsv and\n"
    "                    report-cleaning.K-of-N.tsv; no cohort page\n"
    "  --index-only      write only index.html, report.tsv and report-compare.tsv,\n"
    "                    from --table (needed), for a cohort whose pages were\n"
    "                    written by --shard runs\n"    "  --pdf             also print each page to <name>.pdf (and index.pdf) with\n"
    "                    Debian's chromium, headless; without chromium on PATH\n"
    "                    nothing is analysed and the exit status is 1\n"
    "  -h, --help        show this text\n"
    "\n"
    "velmora-scan's options that apply (see velmora-scan --help):\n"
    "  -0 -1 -3 -t -d -m -n -q, --scales, --clean, --files-from, -j,\n"
    "  --start-time, --format, --column, --normal, --frequency, --unit,\n"
    "  --surrogates, --surrogate-kind, --seed\n"

    "The report analyses whole recordings: --window, --window-step, --period,\n"
    "--dis and --merge are refused.\n"
    "\n"
    "Exit status: 0 when every recording was analysed at every scale, 1 when any\n"
    "row failed or a page could not be written, 2 when the command line is\n"
    "unusable.\n";

// Values start at 512, above any single character, so these long-only options cannot be confused
// with a short option letter such as 'o'.
enum report_option {
    output_option = 512,
    group_option,
    report_scales_option,
    pdf_option,
    table_option,
    index_only_option,
};

// Returns an empty string when the group is accepted, else the problem. A second group with the
// same name is refused rather than replacing the first, and the order given is kept, because the
// first group is the reference and the first match wins.
std::string readgroup(const std::string& given, std::vector<group_pattern>* groups)
{
    group_pattern group;
    std::string problem;
    if (!parsegroup(given, &group, &problem))
        return problem;
    for (const group_pattern& other : *groups)
        if (other.name == group.name)
            return "--group " + group.name + " is given twice";
    groups->push_back(std::move(group));
    return {};
}

// The command line as one line a shell would take again.
std::string quotedcommand(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; i++) {
        const std::string word = argv[i];
        // A word made only of characters a shell leaves alone is written bare; any other word,
        // including an empty one, is put in single quotes.
        const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                    "0123456789-_./=,:+@%") == std::string::npos;
        if (i > 0)
            line += ' ';
        if (plain) {
            line += word;
            continue;
        }
        line += '\'';
        // A single quote cannot appear inside single quotes, so each one closes the quote, adds an
        // escaped quote and reopens it: it's becomes 'it'\''s'.
        for (const char c : word)
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

// The comparison is exact: 25 matches only a scale stored as exactly 25.0.
bool contains(const std::vector<double>& scales, double scale)
{
    return std::find(scales.begin(), scales.end(), scale) != scales.end();
}

}  // namespace

report_options parsereportoptions(int argc, char** argv)
{
    report_options report;
    // Records whether --report-scales was given, because only then are the defaults below skipped.
    bool report_scales_given = false;
    scan_option_extension extension;
    extension.program = "velmora-report";
    extension.help = usage_text;
    extension.short_options = "o:";
    extension.long_options = {
        {"output", required_argument, nullptr, output_option},
        {"group", required_argument, nullptr, group_option},
        {"report-scales", required_argument, nullptr, report_scales_option},
        {"pdf", no_argument, nullptr, pdf_option},
        {"table", required_argument, nullptr, table_option},
        {"index-only", no_argument, nullptr, index_only_option},
    };
    // velmora-scan's parser calls this for each option in the extension. It returns an empty
    // string when the value is accepted and the problem otherwise.
    extension.take = [&](int letter, const char* value) -> std::string {
        switch (letter) {
        // -o and --output share one case and both set the directory; a later one replaces an
        // earlier one.
        case 'o':
        case output_option:
            report.directory = value;
            return report.directory.empty() ? "-o needs a directory" : "";
        case group_option: return readgroup(value, &report.groups);
        case report_scales_option: {
            std::string problem;
            report.report_scales = parsescales(value, &problem);
            report_scales_given = true;
            // An empty list from parsescales is taken as failure, and the problem it reported is
            // passed on.
            return report.report_scales.empty() ? "--report-scales: " + problem : "";
        }
        case pdf_option: report.pdf = true; return "";
        case index_only_option: report.index_only = true; return "";
        case table_option:
            report.table = value;
            return report.table.empty() ? "--table needs a file" : "";
        default: return "unknown option";
        }
    };
    // From here on every option has been read, so the checks below see the whole command line
    // whatever order the options came in.
    report.scan = parsescanoptions(argc, argv, extension);

    const scan_options& scan = report.scan;
    if (scan.merge)
        scanusageerror("--merge merges velmora-scan's tables; velmora-report takes recordings");
    if (!scan.dis_dir.empty())
        scanusageerror("--dis is velmora-scan's; the report's densities are not written as files");
    // Any windowing setting is refused, including a step given without a window.
    if (scan.windowed() || scan.windows.step_s > 0.0)
        scanusageerror("the report analyses whole recordings: --window, --window-step and --period are velmora-scan's");
    // --index-only has no recordings' numbers of its own, so it needs --table. It also writes the
    // cohort of all recordings, which a single shard does not have.
    if (report.index_only && report.table.empty())
        scanusageerror("--index-only writes the cohort page from a table: give it with --table");
    if (report.index_only && scan.shards > 1)
        scanusageerror("--index-only writes the cohort page of all recordings; it cannot be combined with --shard");
    if (report.directory.empty())
        scanusageerror("-o DIR is required: the directory the pages go to");
    // The default report scales are whichever of 25 and 100 s are analysed. When neither is, they
    // are the shortest and the longest analysed scale, or just one when those are the same. Scales
    // 10,50 give 10 and 50; a single scale 30 gives 30.
    if (!report_scales_given) {
        for (const double scale : {25.0, 100.0})
            if (contains(scan.scales, scale))
                report.report_scales.push_back(scale);
        if (report.report_scales.empty()) {
            report.report_scales.push_back(*std::min_element(scan.scales.begin(), scan.scales.end()));
            report.report_scales.push_back(*std::max_element(scan.scales.begin(), scan.scales.end()));
            if (report.report_scales[0] == report.report_scales[1])
                report.report_scales.pop_back();
        }
    }
    // Each scale given with --report-scales must be among those analysed, so every column of the
    // cohort table has rows analysed at its scale.
    for (const double scale : report.report_scales)
        if (!contains(scan.scales, scale))
            scanusageerror("--report-scales: " + shortest(scale) + " s is not among the scales analysed; add it to --scales");
    // Chromium is looked for before anything is analysed. If it is missing, the run ends with
    // status 1 rather than through the usage error.
    if (report.pdf) {
        std::string problem;
        report.chromium = findchromium(&problem);
        if (report.chromium.empty()) {
            std::fprintf(stderr, "velmora-report: %s\n", problem.c_str());
            std::exit(1);
        }
    }
    report.command_line = quotedcommand(argc, argv);
    return report;
}

// A path matching several groups goes to the one given first on the command line: with --group
// a=night and then --group b=ht, the path night.rr goes to a, since ht is also found inside night.
std::string groupof(const std::string& path, const std::vector<group_pattern>& groups)
{
    for (const group_pattern& group : groups)
        if (std::regex_search(path, group.regex))
            return group.name;
    return {};
}

}  // namespace velmora
