/*
 * Parses velmora-compare's command line into compare_options with getopt_long; apart from -h,
 * every option is long only. Each --group is split at its first '=' and compiled as an ECMAScript
 * regex, and the groups are kept in the order given, so the first is the reference. The measure,
 * adjustment, level and format are each read by their own helper. After the options, the remaining
 * arguments become the tables, and the counts are checked: paired mode needs exactly two tables,
 * unpaired mode needs at least two groups, and standard input may be used once. Every problem ends
 * through usageerror with status 2.
 */
#include "compare/options.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>

#include "fastio/safeoutput.h"
#include "numeric/optionnumbers.h"

namespace velmora {

namespace {

const char* const usage_text =
    "Usage: velmora-compare [options] --group NAME=REGEX --group NAME=REGEX ... TABLE...\n"
    "       velmora-compare --paired [--group NAME=REGEX ...] TABLE1 TABLE2\n"
    "\n"
    "Compares groups of recordings in tables written by velmora-scan (whole or\n"
    "windowed, one table or several, such as the shares of a cohort) and prints\n"
    "the statistics a paper reports, one row per comparison and scale, on\n"
    "standard output. A TABLE of - is read from standard input.\n"
    "\n"
    "What is compared, per recording and scale:\n"
    "  --measure M       lambda (default); excess, lambda minus the surrogates'\n"
    "                    mean lambda (surr_mean); or z, that excess divided by the\n"
    "                    surrogates' standard deviation (surr_sd). excess and z\n"
    "                    need a table made with velmora-scan --surrogates N.\n"
    "  In a windowed table a recording's value at a scale is the mean of its\n"
    "  windows' values. Rows with status error are left out, and so are rows\n"
    "  without the surrogate values the measure needs; standard error says how\n"
    "  many. Rows with flags are kept and counted in the column n_flagged.\n"
    "\n"
    "Groups:\n"
    "  --group NAME=REGEX  the recordings whose file column contains a match of\n"
    "                    REGEX (ECMAScript syntax, as in JavaScript: ^nsr|^healthy\n"
    "                    puts two prefixes in one group). Give it once per group;\n"
    "                    the first group is the reference the others are compared\n"
    "                    with. A recording in no group is left out (standard error\n"
    "                    says how many); one in two groups is an error.\n"
    "\n"
    "Tests, per scale:\n"
    "  - each group against the reference: Mann-Whitney U (R's W, the pairs with\n"
    "    the group's value above the reference's, ties counted half); the\n"
    "    two-sided p exact when no value is tied and both groups have fewer than\n"
    "    50 recordings, else by the normal approximation with tie and continuity\n"
    "    correction; the AUC, P(group > reference) + P(equal) / 2, with DeLong's\n"
    "    interval; Cliff's delta = 2 AUC - 1 with the same interval; the\n"
    "    Hodges-Lehmann shift, the median of the differences group minus\n"
    "    reference, with its distribution-free interval. The definitions are\n"
    "    those of R's wilcox.test(x, y, conf.int = TRUE) and of pROC's\n"
    "    ci.auc(method = \"delong\").\n"
    "  - with three groups or more, also Kruskal-Wallis across all of them.\n"
    "  --paired          compare two conditions within the same recordings: the\n"
    "                    two TABLEs hold the same recordings (for example scans\n"
    "                    with --period 22:00-06:00 and --period 08:00-20:00);\n"
    "                    per group (or all recordings without --group) the\n"
    "                    Wilcoxon signed-rank test of the first table's values\n"
    "                    against the second's, the Hodges-Lehmann pseudo-median\n"
    "                    of the differences with its interval, and the\n"
    "                    matched-pairs rank-biserial correlation. A recording in\n"
    "                    only one of the tables is left out.\n"
    "  --level L         the intervals' confidence level, above 0 and below 1\n"
    "                    (default 0.95)\n"
    "  --adjust A        correct the p-values for their number: holm (default),\n"
    "                    bh (Benjamini-Hochberg) or none, as R's p.adjust; each\n"
    "                    test's p-values in the table are corrected together\n"
    "                    (all scales and groups of the Mann-Whitney rows; the\n"
    "                    Kruskal-Wallis rows; the signed-rank rows)\n"
    "\n"
    "Output:\n"
    "  --format F        tsv (default): every column below, tab-separated, one\n"
    "                    header line; markdown or latex: the table a paper prints,\n"
    "                    one row per scale, with each group's median [first\n"
    "                    quartile, third quartile], the AUC [interval] and the\n"
    "                    adjusted p (paired: the shift [interval] and the\n"
    "                    adjusted p), ready to paste\n"
    "  -h, --help        show this text\n"
    "\n"
    "The TSV's columns: test (mann-whitney, kruskal-wallis or signed-rank), group,\n"
    "reference, scale_s, measure, n and n_ref (recordings), median, q1 and q3 of\n"
    "the group and median_ref, q1_ref and q3_ref of the reference (quartiles as\n"
    "R's and numpy's default), n_flagged (flagged rows of the recordings\n"
    "compared), statistic (W, H or V), df, p, p_method (exact, normal or\n"
    "chi-squared), p_adjusted, auc, auc_low, auc_high, delta, delta_low,\n"
    "delta_high, shift, shift_low, shift_high, note. Kruskal-Wallis rows have\n"
    "all as group and reference. Paired rows have the group (or all) and no\n"
    "reference, n pairs, the first table's quartiles in median, q1, q3 and the\n"
    "second's in median_ref, q1_ref, q3_ref, the pseudo-median of first minus\n"
    "second in the shift columns and the rank-biserial correlation in delta.\n"
    "A cell that does not apply is empty; one that cannot be computed is nan,\n"
    "and note says why (a group with fewer than 2 recordings at a scale, every\n"
    "value the same).\n"
    "\n"
    "Exit status: 0 when every row was computed, 1 when a row holds nan for want\n"
    "of data or a table cannot be used (nothing is written then), 2 when the\n"
    "command line is unusable.\n";

// Because usageerror never returns, the switch cases that call it need no break, and every
// command-line problem ends with the documented status 2.
[[noreturn]] void usageerror(const std::string& problem)
{
    std::fprintf(stderr, "velmora-compare: %s\nTry 'velmora-compare --help' for more information.\n",
                 problem.c_str());
    std::exit(2);
}

// The values start at 256, above any single-byte short option letter, which is also why the
// default branch tests optopt < 256.
enum long_only {
    group_option = 256,
    measure_option,
    adjust_option,
    level_option,
    paired_option,
    format_option,
};

}  // namespace

bool parsegroup(const std::string& text, group_pattern* group, std::string* problem)
{
    // The text is split at the first '=', so the regex may itself contain '='; for example,
    // "a=b=c" gives the name a and the pattern b=c. An '=' in first place would leave an empty
    // name, so it is rejected.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        *problem = "--group takes NAME=REGEX, such as healthy='^(nsr|healthy)', not '" + text + "'";
        return false;
    }
    group->name = text.substr(0, equals);
    group->pattern = text.substr(equals + 1);
    // Tabs and line breaks are barred from names because a name is written into TSV cells and
    // would break the columns.
    for (char c : group->name)
        if (c == '\t' || c == '\n' || c == '\r') {
            *problem = "a group's name cannot hold a tab or a line break";
            return false;
        }
    try {
        // An empty pattern is accepted; regex_search finds an empty regex in every file name.
        group->regex = std::regex(group->pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        *problem = "--group " + group->name + ": '" + group->pattern + "' is not a valid regular expression (" +
                   e.what() + ")";
        return false;
    }
    return true;
}

compare_options parsecompareoptions(int argc, char** argv)
{
    static const option long_options[] = {
        {"group", required_argument, nullptr, group_option},
        {"measure", required_argument, nullptr, measure_option},
        {"adjust", required_argument, nullptr, adjust_option},
        {"level", required_argument, nullptr, level_option},
        {"paired", no_argument, nullptr, paired_option},
        {"format", required_argument, nullptr, format_option},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    compare_options options;
    compare_settings& settings = options.settings;
    // Setting opterr to 0 stops getopt from printing its own messages, so every error goes through
    // usageerror in one form.
    opterr = 0;
    int letter = 0;
    // The leading ':' makes getopt_long return ':' for a missing value instead of '?', so a
    // missing value can be told apart from an unknown option.
    while ((letter = getopt_long(argc, argv, ":h", long_options, nullptr)) != -1) {
        switch (letter) {
        case group_option: {
            group_pattern group;
            std::string problem;
            if (!parsegroup(optarg, &group, &problem))
                usageerror(problem);
            // Duplicate names are rejected because the group column of the output would not tell
            // the two groups apart.
            for (const group_pattern& other : settings.groups)
                if (other.name == group.name)
                    usageerror("two groups are named " + group.name + ": give each group its own name");
            settings.groups.push_back(std::move(group));
            break;
        }
        case measure_option:
            if (!parsemeasure(optarg, &settings.measure))
                usageerror(std::string("--measure takes lambda, excess or z, not '") + optarg + "'");
            break;
        case adjust_option:
            if (!parseadjustment(optarg, &settings.adjust))
                usageerror(std::string("--adjust takes holm, bh or none, not '") + optarg + "'");
            break;
        case level_option:
            // The negated range test also rejects NaN, since every comparison with NaN is false.
            if (!readoptionnumber(optarg, &settings.level) || !(settings.level > 0 && settings.level < 1))
                usageerror(std::string("--level must be a number above 0 and below 1, such as 0.95, not '") + optarg +
                           "'");
            break;
        case paired_option: settings.paired = true; break;
        case format_option:
            if (!parseoutputformat(optarg, &options.format))
                usageerror(std::string("--format takes tsv, markdown or latex, not '") + optarg + "'");
            break;
        // The help exits with 0, or with 1 when writehelp reports that the text could not be
        // written.
        case 'h': std::exit(writehelp("velmora-compare", usage_text) ? 0 : 1);
        // optind has already moved past the option, so argv[optind - 1] is the option word that
        // lacked its value.
        case ':': usageerror(std::string("option ") + argv[optind - 1] + " needs a value");
        default: {
            // An unknown short option sets optopt to its letter and is shown as "-x"; an unknown
            // long option leaves optopt at 0, so the word from argv is shown instead.
            const std::string given = (optopt != 0 && optopt < 256) ? std::string("-") + static_cast<char>(optopt)
                                                                     : std::string(argv[optind - 1]);
            usageerror("unknown option " + given);
        }
        }
    }
    // Every argument left after the options becomes a table, kept in the order given.
    for (int i = optind; i < argc; i++)
        options.tables.push_back(argv[i]);
    if (options.tables.empty())
        usageerror("no tables: give the velmora-scan tables to compare");
    // Groups are optional in paired mode, where no group means all recordings. In unpaired mode at
    // least two groups are required; for example, "--group a=x t.tsv" is refused.
    if (settings.paired) {
        if (options.tables.size() != 2)
            usageerror("--paired compares two tables of the same recordings; " + std::to_string(options.tables.size()) +
                       " were given");
    } else if (settings.groups.size() < 2) {
        usageerror("give at least two groups, the reference first, such as --group healthy='^(nsr|healthy)' "
                   "--group chf='^chf'");
    }
    // Each "-" is counted, because standard input can supply only one table.
    int stdin_tables = 0;
    for (const std::string& table : options.tables)
        stdin_tables += table == "-";
    if (stdin_tables > 1)
        usageerror("standard input (-) can be given as one table only");
    return options;
}

}  // namespace velmora
