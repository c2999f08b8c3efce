// velmora-compare as a user runs it: its command line, the tables it
// accepts and refuses, and the shape of what it writes. Its numbers are
// checked against R by against_r.R.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/tablefields.h"
#include "support/temp_files.h"

namespace velmora::testing {
namespace {

// Prepends the program name as argv[0]. With no input the program runs directly. With input, the
// text goes to a temporary file and the command runs through sh with standard input redirected
// from it. Each argument after argv[0] is wrapped in single quotes for the shell. An empty input
// therefore cannot be fed as standard input.
process_result runcompare(std::vector<std::string> args, const std::string& input = "")
{
    args.insert(args.begin(), "velmora-compare");
    if (input.empty())
        return run_program(VELMORA_COMPARE_BIN, args);
    const std::string path = temp_file_with(input, "stdin.tsv");
    std::string command = std::string(VELMORA_COMPARE_BIN);
    for (std::size_t i = 1; i < args.size(); ++i)
        command += " '" + args[i] + "'";
    return run_program("/bin/sh", {"sh", "-c", command + " < '" + path + "'"});
}

// The rows of a TSV output by column name.
std::vector<std::map<std::string, std::string>> rowsof(const std::string& text)
{
    const std::vector<std::string> lines = text_lines(text);
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty())
        return rows;
    const std::vector<std::string> names = tablefields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = tablefields(lines[i]);
        EXPECT_EQ(fields.size(), names.size()) << lines[i];
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < names.size() && k < fields.size(); ++k)
            row[names[k]] = fields[k];
        rows.push_back(row);
    }
    return rows;
}

// A windowed table in the layout velmora-scan is moving to: windows,
// lambda2, flags, message and settings. a1 has two windows at 10 s (means
// 0.5) and one error row; b3 matches no group.
const char* const windowed_table =
    "file\twindow_start_s\twindow_end_s\tclock_start\tremoved_s\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\t"
    "lambda\tlambda2\tstatus\tflags\tmessage\tsettings\n"
    "a1.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.4\t0.16\tok\tgaps\t\tv1\n"
    "a1.txt\t3600\t7200\t\t0\t10\t40\t4000\t3900\t50\t0.6\t0.36\tok\t\t\tv1\n"
    "a1.txt\t7200\t10800\t\t0\t10\t\t\t\t\t\t\terror\t\ttoo few intervals\tv1\n"
    "a2.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.3\t0.09\tok\t\t\tv1\n"
    "a3.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.35\t0.1225\tok\tshort,unit\t\tv1\n"
    "b1.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.7\t0.49\tok\t\t\tv1\n"
    "b2.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.8\t0.64\tok\t\t\tv1\n"
    "b3.txt\t0\t3600\t\t0\t10\t40\t4000\t3900\t50\t0.9\t0.81\tok\t\t\tv1\n";

// "^a" takes a1, a2 and a3, while "^b[12]" takes only b1 and b2. That leaves b3.txt in no group,
// which the windowed test expects to be reported.
const std::vector<std::string> two_groups = {"--group", "a=^a", "--group", "b=^b[12]"};

// args is taken by value, so the caller's vector is left as it was.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CompareCommand, HelpInPlainEnglish)
{
    const process_result r = runcompare({"--help"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the usage line.
    EXPECT_EQ(r.out.rfind("Usage: velmora-compare", 0), 0u);
    EXPECT_NE(r.out.find("mean of its\n  windows' values"), std::string::npos);
    EXPECT_NE(r.out.find("Exit status"), std::string::npos);
}

// Command-line mistakes end with status 2 and print nothing to standard output. They name the
// problem and point to --help. The cases cover a missing table, a single group, a malformed or
// duplicate group, out-of-range or unknown option values, --paired with one table, an unknown
// option, and an option at the end without its value.
TEST(CompareCommand, UnusableCommandLinesEndWithStatus2)
{
    const std::string table = temp_file_with(windowed_table, "t.tsv");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {two_groups, "no tables"},
        {{"--group", "a=^a", table}, "at least two groups"},
        {{"--group", "a", "--group", "b=^b", table}, "NAME=REGEX"},
        {{"--group", "a=(", "--group", "b=^b", table}, "not a valid regular expression"},
        {{"--group", "a=^a", "--group", "a=^b", table}, "two groups are named a"},
        {with(two_groups, {"--level", "1", table}), "--level must be a number above 0 and below 1"},
        {with(two_groups, {"--adjust", "bonferroni", table}), "--adjust takes holm, bh or none"},
        {with(two_groups, {"--format", "html", table}), "--format takes tsv, markdown or latex"},
        {with(two_groups, {"--measure", "lambda2", table}), "--measure takes lambda, excess or z"},
        {{"--paired", table}, "--paired compares two tables"},
        {with(two_groups, {"--bogus", table}), "unknown option --bogus"},
        {with(two_groups, {"--group"}), "needs a value"},
    };
    for (const auto& c : cases) {
        const process_result r = runcompare(c.args);
        // SCOPED_TRACE labels any failure inside the loop with the expected message.
        SCOPED_TRACE(c.says);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Try 'velmora-compare --help'"), std::string::npos);
    }
}

// Problems found in the tables themselves end with status 1 and also leave standard output empty.
// The short row has 3 fields under a 4-field header. "fine" is neither ok nor error. The excess
// measure needs columns that this table lacks. "all=txt" matches every file, so a1 falls into two
// groups.
TEST(CompareCommand, UnusableTablesEndWithStatus1AndNoOutput)
{
    const std::string dir = make_temp_dir();
    const std::string table = dir + "/t.tsv";
    write_text(table, windowed_table);
    const std::string other = dir + "/intervals.txt";
    write_text(other, "0.8\n0.81\n0.79\n");
    const std::string short_row = dir + "/short.tsv";
    write_text(short_row, "file\tscale_s\tlambda\tstatus\nx.txt\t10\t0.4\n");
    const std::string bad_status = dir + "/status.tsv";
    write_text(bad_status, "file\tscale_s\tlambda\tstatus\nx.txt\t10\t0.4\tfine\n");
    const std::string header_only = dir + "/header.tsv";
    write_text(header_only, "file\tscale_s\tlambda\tstatus\n");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {with(two_groups, {dir + "/missing.tsv"}), "cannot read"},
        {with(two_groups, {other}), "is not a velmora-scan table"},
        {with(two_groups, {short_row}), "line 2: expected 4 tab-separated fields, found 3"},
        {with(two_groups, {bad_status}), "status must be ok or error"},
        {with(two_groups, {header_only}), "holds the header but no rows"},
        {with(two_groups, {"--measure", "excess", table}), "velmora-scan --surrogates N"},
        {{"--group", "a=^a", "--group", "all=txt", table}, "matches both group a (^a) and group all (txt)"},
    };
    for (const auto& c : cases) {
        const process_result r = runcompare(c.args);
        SCOPED_TRACE(c.says);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// The error row is left out, so a1 averages 0.4 and 0.6 to 0.5. Group a is then 0.3, 0.35 and 0.5,
// giving median 0.35 and upper quartile 0.35 + 0.5 * 0.15 = 0.425. Group b is 0.7 and 0.8, with
// median 0.75. Both b values lie above all three a values, so the statistic is 2 * 3 = 6, and auc
// and delta are 1. a1 and a3 carry flags, giving n_flagged 2.
TEST(CompareCommand, WindowsAreAveragedPerRecordingAndLeftOutRowsCounted)
{
    const std::string table = temp_file_with(windowed_table, "t.tsv");
    const process_result r = runcompare(with(two_groups, {table}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_lines(r.out).at(0),
              "test\tgroup\treference\tscale_s\tmeasure\tn\tn_ref\tmedian\tq1\tq3\tmedian_ref\tq1_ref\tq3_ref\t"
              "n_flagged\tstatistic\tdf\tp\tp_method\tp_adjusted\tauc\tauc_low\tauc_high\tdelta\tdelta_low\t"
              "delta_high\tshift\tshift_low\tshift_high\tnote");
    const auto rows = rowsof(r.out);
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.at("test"), "mann-whitney");
    EXPECT_EQ(row.at("group"), "b");
    EXPECT_EQ(row.at("reference"), "a");
    EXPECT_EQ(row.at("scale_s"), "10");
    EXPECT_EQ(row.at("measure"), "lambda");
    EXPECT_EQ(row.at("n"), "2");
    EXPECT_EQ(row.at("n_ref"), "3");
    // a: a1's windows average 0.5, a2 0.3, a3 0.35.
    EXPECT_EQ(row.at("median_ref"), "0.35");
    EXPECT_EQ(row.at("q3_ref"), "0.425");
    EXPECT_EQ(row.at("median"), "0.75");
    EXPECT_EQ(row.at("n_flagged"), "2");
    EXPECT_EQ(row.at("statistic"), "6");
    EXPECT_EQ(row.at("p_method"), "exact");
    EXPECT_EQ(row.at("auc"), "1");
    EXPECT_EQ(row.at("delta"), "1");
    EXPECT_EQ(row.at("df"), "");
    EXPECT_EQ(row.at("note"), "too few values for the interval's level: it covers 0.800000");
    EXPECT_NE(r.err.find("1 row with status error left out"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1 recording in no group, left out: b3.txt"), std::string::npos) << r.err;
}

// At 10 s b2's row is an error, so group b has one recording there. That row gets nan for p, auc
// and p_adjusted, and the run ends with status 1. At 20 s both groups have two recordings.
TEST(CompareCommand, AGroupTooSmallAtAScaleSaysSoInItsRow)
{
    // At 10 s group b has one recording; at 20 s two.
    const std::string table = temp_file_with(
        "file\tscale_s\tlambda\tstatus\tmessage\n"
        "a1\t10\t0.3\tok\t\na2\t10\t0.4\tok\t\nb1\t10\t0.5\tok\t\nb2\t10\t\terror\tit\tsaid\n"
        "a1\t20\t0.3\tok\t\na2\t20\t0.4\tok\t\nb1\t20\t0.5\tok\t\nb2\t20\t0.6\tok\t\n",
        "t.tsv");
    const process_result r = runcompare({"--group", "a=^a", "--group", "b=^b", table});
    EXPECT_EQ(r.status, 1);
    const auto rows = rowsof(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("n"), "1");
    EXPECT_EQ(rows[0].at("p"), "nan");
    EXPECT_EQ(rows[0].at("auc"), "nan");
    EXPECT_EQ(rows[0].at("p_adjusted"), "nan");
    EXPECT_EQ(rows[0].at("note"), "fewer than 2 recordings in b at this scale");
    // The one p left is adjusted on its own.
    EXPECT_EQ(rows[1].at("p"), rows[1].at("p_adjusted"));
    EXPECT_EQ(rows[1].at("note"), "too few values for the interval's level: it covers 0.666667");
}

// The underscore and vertical bar in the group names exercise escaping in markdown and LaTeX. Each
// scale gives two Mann-Whitney rows against x_a and one Kruskal-Wallis row. The expected order
// puts all Mann-Whitney rows first (rows 0 to 3, scale 10 then 1000), then the Kruskal-Wallis
// rows. Kruskal-Wallis has df = 3 groups - 1 = 2 over 9 recordings.
TEST(CompareCommand, ThreeGroupsAddKruskalWallisAndThePaperTables)
{
    std::string text = "file\tscale_s\tlambda\tstatus\tmessage\n";
    const char* values[] = {"0.31", "0.42", "0.53", "0.34", "0.45", "0.56", "0.37", "0.48", "0.59"};
    const char* names[] = {"x_1", "y|1", "z1", "x_2", "y|2", "z2", "x_3", "y|3", "z3"};
    for (const char* scale : {"10", "1000"})
        for (int i = 0; i < 9; ++i)
            text += std::string(names[i]) + "\t" + scale + "\t" + values[i] + "\tok\t\n";
    const std::string table = temp_file_with(text, "t.tsv");
    const std::vector<std::string> groups = {"--group", "x_a=^x", "--group", "y|b=^y", "--group", "z=^z"};

    const process_result tsv = runcompare(with(groups, {table}));
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    const auto rows = rowsof(tsv.out);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].at("group") + rows[1].at("group") + rows[2].at("group"), "y|bzy|b");
    EXPECT_EQ(rows[0].at("scale_s") + rows[2].at("scale_s"), "101000");
    EXPECT_EQ(rows[4].at("test"), "kruskal-wallis");
    EXPECT_EQ(rows[4].at("group"), "all");
    EXPECT_EQ(rows[4].at("reference"), "all");
    EXPECT_EQ(rows[4].at("df"), "2");
    EXPECT_EQ(rows[4].at("n"), "9");
    EXPECT_EQ(rows[4].at("median"), "");

    const process_result markdown = runcompare(with(groups, {"--format", "markdown", "--adjust", "bh", table}));
    EXPECT_EQ(markdown.status, 0);
    const std::vector<std::string> lines = text_lines(markdown.out);
    // Four lines: the header, the alignment row and one row per scale.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "| scale (s) | x_a (n = 3), median [IQR] | y\\|b (n = 3), median [IQR] | z (n = 3), median [IQR] | "
              "AUC y\\|b vs x_a [95% CI] | p (bh) y\\|b | AUC z vs x_a [95% CI] | p (bh) z | Kruskal-Wallis p (bh) |");
    EXPECT_EQ(lines[1], "| ---: | --- | --- | --- | --- | --- | --- | --- | --- |");
    // x holds 0.31, 0.34 and 0.37, so its median is 0.340 with quartiles 0.325 and 0.355. Three
    // against three fully separated gives an exact two-sided p of 2/20 = 0.1, shown here as 0.100
    // after adjustment.
    EXPECT_EQ(lines[2].rfind("| 10 | 0.340 [0.325, 0.355] | 0.450 [0.435, 0.465] | 0.560 [0.545, 0.575] | "
                             "1.00 [1.00, 1.00] | 0.100 |",
                             0),
              0u)
        << lines[2];

    const process_result latex = runcompare(with(groups, {"--format", "latex", "--level", "0.9", table}));
    EXPECT_EQ(latex.status, 0);
    // The column spec is one r plus eight l, matching the nine markdown columns. --level 0.9
    // appears as a 90% interval with the percent sign escaped.
    EXPECT_EQ(latex.out.rfind("\\begin{tabular}{rllllllll}\n\\hline\nscale (s) & x\\_a (n = 3), median [IQR]", 0), 0u)
        << latex.out;
    EXPECT_NE(latex.out.find("AUC z vs x\\_a [90\\% CI]"), std::string::npos);
    EXPECT_NE(latex.out.find("\\hline\n\\end{tabular}\n"), std::string::npos);
}

// Night minus day is positive for all six recordings: 0.05, 0.02, 0.09, 0.04, 0.03 and 0.07. The
// signed ranks therefore sum to 1 + ... + 6 = 21 and delta is 1. Only r0 carries a flag.
// only_night has no partner in the day table and is left out.
TEST(CompareCommand, PairedTablesCompareWithinRecordings)
{
    const std::string dir = make_temp_dir();
    std::string night = "file\tscale_s\tlambda\tstatus\tflags\tmessage\n";
    std::string day = night;
    const double n[] = {0.40, 0.45, 0.50, 0.41, 0.52, 0.47};
    const double d[] = {0.35, 0.43, 0.41, 0.37, 0.49, 0.40};
    for (int i = 0; i < 6; ++i) {
        const std::string file = std::string(1, 'r').append(std::to_string(i)).append("\t25\t");
        night.append(file).append(std::to_string(n[i])).append(i == 0 ? "\tok\tgaps\t\n" : "\tok\t\t\n");
        day.append(file).append(std::to_string(d[i])).append("\tok\t\t\n");
    }
    night += "only_night\t25\t0.5\tok\t\t\n";
    write_text(dir + "/night.tsv", night);
    write_text(dir + "/day.tsv", day);
    // "-" makes the second table come from standard input, which runcompare fills with the day
    // table.
    const process_result r = runcompare({"--paired", dir + "/night.tsv", "-"}, day);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = rowsof(r.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("test"), "signed-rank");
    EXPECT_EQ(rows[0].at("group"), "all");
    EXPECT_EQ(rows[0].at("reference"), "");
    EXPECT_EQ(rows[0].at("n"), "6");
    EXPECT_EQ(rows[0].at("n_flagged"), "1");
    EXPECT_EQ(rows[0].at("statistic"), "21");  // every difference positive
    EXPECT_EQ(rows[0].at("delta"), "1");
    EXPECT_EQ(rows[0].at("p_method"), "exact");
    EXPECT_EQ(rows[0].at("auc"), "");
    EXPECT_NE(r.err.find("1 recording in only one of the two tables, left out (the first: only_night)"),
              std::string::npos)
        << r.err;

    const process_result markdown = runcompare({"--paired", "--format", "markdown", dir + "/night.tsv", dir + "/day.tsv"});
    EXPECT_EQ(markdown.status, 0);
    EXPECT_EQ(text_lines(markdown.out).at(0),
              "| scale (s) | group | n | first, median [IQR] | second, median [IQR] | shift [95% CI] | p (holm) |");
}

}  // namespace
}  // namespace velmora::testing
