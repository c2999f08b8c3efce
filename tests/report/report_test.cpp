// velmora-report as a user runs it: what it writes into its directory, that
// every number on a page is velmora-scan's for the same options, that each
// page stands alone, and the command lines it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/sha256.h"
#include "support/tablefields.h"
#include "support/temp_files.h"

namespace velmora::testing {
namespace {

// The arguments are taken by value so the program name can be put in front as argv[0] without
// changing the caller's vector; the binary's path is the VELMORA_REPORT_BIN macro.
process_result runreport(std::vector<std::string> args)
{
    args.insert(args.begin(), "velmora-report");
    return run_program(VELMORA_REPORT_BIN, args);
}

// Same as runreport, for velmora-scan, so both programs see identical argument lists apart from
// argv[0].
process_result runscan(std::vector<std::string> args)
{
    args.insert(args.begin(), "velmora-scan");
    return run_program(VELMORA_SCAN_BIN, args);
}

// About ten minutes of intervals with a slow rhythm and a few artefacts for
// the cleaning rules: long enough for the shorter scales.
std::string intervalsfixture()
{
    std::string text;
    // 800 intervals of about 0.8 s come to roughly 640 s. The first term varies slowly, the second
    // fast, and ((k*37)%11 - 5) adds a step from -5 to 5, so untouched values stay within 0.8 ±
    // 0.14; at k = 0 the sum is 0.8 + 0 + 0.0117 - 0.05, about 0.762.
    for (int k = 0; k < 800; k++) {
        double value = 0.8 + 0.06 * std::sin(k * 0.21) + 0.03 * std::sin(k * 1.7 + 0.4) + 0.01 * ((k * 37) % 11 - 5);
        // Two values of 2.9, at k = 200 and 431: the provenance test expects exactly 2 removals by
        // the range rule.
        if (k == 200 || k == 431)
            value = 2.9;  // beyond the range rule
        if (k == 600)
            value = 0.45; // a missed-beat pair for the neighbourhood rule
        // std::to_string prints six decimals, so each line is a fixed-point number with no
        // exponent.
        text += std::to_string(value) + "\n";
    }
    return text;
}

// The text of every cell of a page's numbers table in one column, in row order.
std::vector<std::string> pagecolumn(const std::string& page, const std::string& column)
{
    std::vector<std::string> cells;
    // The marker ends with the closing quote and bracket, so the column name must match whole and
    // be the tag's last attribute: asking for lambda does not pick up lambda2 cells.
    const std::string marker = "data-column=\"" + column + "\">";
    // The search resumes one character past each hit, and each cell's text runs to the next </td>;
    // a column the page lacks gives an empty vector.
    for (std::size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        cells.push_back(page.substr(start, page.find("</td>", start) - start));
    }
    return cells;
}

// A velmora-scan table's column for the rows of one file.
std::vector<std::string> tablecolumn(const std::string& table, const std::string& file, const std::string& column)
{
    const std::vector<std::string> lines = text_lines(table);
    // The first line is the header; at(0) throws on an empty table, which gtest reports as a
    // failure of the calling test.
    const std::vector<std::string> header = tablefields(lines.at(0));
    std::size_t c = 0;
    // c ends as header.size() when the column is absent, so the c < fields.size() check below
    // yields no cells instead of reading past a row.
    while (c < header.size() && header[c] != column)
        c++;
    std::vector<std::string> cells;
    for (std::size_t i = 1; i < lines.size(); i++) {
        const std::vector<std::string> fields = tablefields(lines[i]);
        // Rows are kept by exact match of their first field with the path as passed on the command
        // line, in the table's row order.
        if (fields.at(0) == file && c < fields.size())
            cells.push_back(fields[c]);
    }
    return cells;
}

// Anything that would make the page load another file or run code.
void expectselfcontained(const std::string& page, const std::string& name)
{
    // Plain substring searches over the whole page, prose included, each reported as its own
    // failure so one run lists every pattern found.
    for (const char* outside : {"<script", "<link", "<iframe", "<img", "<object", "<embed", " src=", "url(", "@import",
                                "http://", "https://", "xlink:href"})
        EXPECT_EQ(page.find(outside), std::string::npos) << name << " holds " << outside;
}

// Runs velmora-report and velmora-scan once for the whole suite with the same options and inputs;
// every test in the fixture reads those two results and the pages written, so none reruns the
// programs. The shared state is held through static pointers that stay set until the process ends.
class ReportCohort : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input_dir_ = new std::string(make_temp_dir());
        write_text(*input_dir_ + "/short.txt", intervalsfixture());
        files_ = new std::vector<std::string>{*input_dir_ + "/short.txt"};
        // When the shared recording is not available only the synthetic file is used, and the
        // tests' files_->size() > 1 branches are skipped.
        const std::string record = shared_recording("wfdb/100.atr");
        if (!record.empty())
            files_->push_back(record);
        // The pages directory sits inside a new temporary directory and is not created here, so
        // the report must make it.
        out_dir_ = new std::string(make_temp_dir() + "/pages");
        // Both runs get these options, which is what lets report.tsv be compared byte for byte
        // with velmora-scan's output; the fixed seed makes the three surrogates repeatable.
        options_ = new std::vector<std::string>{"--clean", "--surrogates", "3", "--seed", "7", "--scales", "10,25,40,100"};
        std::vector<std::string> args = *options_;
        // Two groups, one pattern per file, so the cohort page compares groups of one recording
        // each; -o and the groups go only to the report.
        for (const char* a : {"--group", "short=short", "--group", "record=wfdb", "-o", out_dir_->c_str()})
            args.push_back(a);
        args.insert(args.end(), files_->begin(), files_->end());
        // Results are stored rather than asserted here, so each test checks the status it cares
        // about.
        report_ = new process_result(runreport(args));
        std::vector<std::string> scan_args = *options_;
        scan_args.insert(scan_args.end(), files_->begin(), files_->end());
        scan_ = new process_result(runscan(scan_args));
    }

    static std::string page(const std::string& name) { return read_text(*out_dir_ + "/" + name); }

    static inline std::string* input_dir_ = nullptr;
    static inline std::string* out_dir_ = nullptr;
    static inline std::vector<std::string>* files_ = nullptr;
    static inline std::vector<std::string>* options_ = nullptr;
    static inline process_result* report_ = nullptr;
    static inline process_result* scan_ = nullptr;
};

TEST_F(ReportCohort, WritesAPagePerRecordingTheCohortPageAndTheTable)
{
    // 100.atr is 30 minutes: its 100 s row has few stretches but is ok; both
    // recordings are analysed at every scale.
    EXPECT_EQ(report_->status, scan_->status) << report_->err;
    // The names are in byte order, and the inserts keep it: report-compare.tsv falls between
    // report-cleaning.tsv and report-windows.tsv, and 100.atr.html before index.html since digits
    // sort before letters.
    std::vector<std::string> expected = {"index.html", "report-cleaning.tsv", "report-windows.tsv", "report.tsv",
                                         "short.txt.html"};
    if (files_->size() > 1) {
        // Two groups: compared, one recording each.
        expected.insert(expected.begin() + 2, "report-compare.tsv");
        expected.insert(expected.begin(), "100.atr.html");
    }
    EXPECT_EQ(directory_entries(*out_dir_), expected);
}

TEST_F(ReportCohort, TheTableIsVelmoraScansForTheSameOptions)
{
    ASSERT_FALSE(scan_->out.empty()) << scan_->err;
    EXPECT_EQ(read_text(*out_dir_ + "/report.tsv"), scan_->out);
}

TEST_F(ReportCohort, EveryNumberOnAPageIsTheTables)
{
    const std::vector<std::string> pages = {"short.txt.html", "100.atr.html"};
    // pages is indexed by position in files_, so the record's page is checked only when the
    // recording was found.
    for (std::size_t f = 0; f < files_->size(); f++) {
        const std::string text = page(pages[f]);
        for (const char* column : {"scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2",
                                   "surrogates", "surr_mean", "surr_sd", "surr_p", "status", "flags"}) {
            const std::vector<std::string> expected = tablecolumn(scan_->out, (*files_)[f], column);
            // Four scales were asked for, so each file has four rows in the scan table and four
            // cells per column on its page.
            EXPECT_EQ(expected.size(), 4u) << column;
            EXPECT_EQ(pagecolumn(text, column), expected) << pages[f] << " " << column;
        }
        // The settings, as the table's settings column says them.
        const std::string settings = tablecolumn(scan_->out, (*files_)[f], "settings").at(0);
        EXPECT_NE(text.find("<code>" + settings + "</code>"), std::string::npos) << pages[f];
    }
}

TEST_F(ReportCohort, EachPageHasEverySectionAndStandsAlone)
{
    for (const std::string& name : directory_entries(*out_dir_)) {
        // The length check keeps substr in range for names shorter than the suffix.
        if (name.size() < 5 || name.substr(name.size() - 5) != ".html")
            continue;
        const std::string text = page(name);
        expectselfcontained(text, name);
        // rfind from position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << name;
        EXPECT_NE(text.find("</html>"), std::string::npos) << name;
        const std::vector<const char*> sections =
            name == "index.html" ? std::vector<const char*>{"provenance", "recordings", "groups"}
                                 : std::vector<const char*>{"provenance", "quality", "tachogram", "lambda", "densities", "day", "sensitivity", "methods",
                                                            "numbers"};
        for (const char* id : sections)
            EXPECT_NE(text.find(std::string("<section id=\"") + id + "\">"), std::string::npos) << name << " " << id;
        EXPECT_NE(text.find("<svg "), std::string::npos) << name;
    }
}

TEST_F(ReportCohort, APageSaysWhereItsRecordingCameFromAndWhatWasTakenOut)
{
    const std::string text = page("short.txt.html");
    // Provenance is checked against the input file's own bytes: its SHA-256 in hex and its length.
    const std::string content = read_text((*files_)[0]);
    EXPECT_NE(text.find(sha256hex(content)), std::string::npos);
    EXPECT_NE(text.find(std::to_string(content.size()) + " bytes"), std::string::npos);
    EXPECT_NE(text.find("Group: <b>short</b>"), std::string::npos);
    // The two values beyond the range and the pair around the short one.
    EXPECT_NE(text.find("<td>range</td><td class=\"n\">2</td>"), std::string::npos);
    EXPECT_NE(text.find("Intervals read</dt><dd>800</dd>"), std::string::npos);
    if (files_->size() > 1) {
        const std::string record = page("100.atr.html");
        EXPECT_NE(record.find("<dd>wfdb</dd>"), std::string::npos);
        // The reader drops the beats labelled other than normal, per label.
        EXPECT_NE(record.find("<td>A</td><td class=\"n\">66</td>"), std::string::npos);
        EXPECT_NE(record.find("<td>V</td><td class=\"n\">2</td>"), std::string::npos);
    }
}

TEST_F(ReportCohort, TheCohortPageLinksEveryPageWithItsGroup)
{
    const std::string index = page("index.html");
    EXPECT_NE(index.find("<a href=\"short.txt.html\">"), std::string::npos);
    EXPECT_NE(index.find("<td>short</td>"), std::string::npos);
    EXPECT_NE(index.find("short (1 recording)"), std::string::npos);
    // The cohort table shows lambda at 25 s and 100 s, two of the four scales run.
    EXPECT_NE(index.find("<th>lambda at 25 s</th><th>lambda at 100 s</th>"), std::string::npos);
    if (files_->size() > 1) {
        EXPECT_NE(index.find("<a href=\"100.atr.html\">"), std::string::npos);
    }
}

TEST(ReportPages, TwoGroupsAreComparedAsVelmoraCompareComparesThem)
{
    const std::string dir = make_temp_dir();
    std::vector<std::string> files;
    // Six recordings: r 0 to 2 are written as low0 to low2, 3 to 5 as high3 to high5, so the /low
    // and /high patterns split them three and three. The slow amplitude grows from 0.03 at r = 0
    // to 0.08 at r = 5; the last term stays within ±0.016.
    for (int r = 0; r < 6; r++) {
        std::string text;
        for (int k = 0; k < 900; k++)
            text += std::to_string(0.8 + (0.03 + 0.01 * r) * std::sin(k * (0.2 + 0.03 * r)) +
                                   0.02 * std::sin(k * 1.3 + r) + 0.002 * (((k + r) * 31) % 17 - 8)) +
                    "\n";
        files.push_back(dir + (r < 3 ? "/low" : "/high") + std::to_string(r) + ".txt");
        write_text(files.back(), text);
    }
    std::vector<std::string> args = {"--scales", "10,25", "--group", "low=/low", "--group", "high=/high", "-o",
                                     dir + "/out"};
    args.insert(args.end(), files.begin(), files.end());
    const process_result run = runreport(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // velmora-scan gets the report's scales and no groups; its table, saved to a file, is what
    // velmora-compare reads with the same group patterns.
    std::vector<std::string> scan_args = {"--scales", "10,25"};
    scan_args.insert(scan_args.end(), files.begin(), files.end());
    const process_result scan = runscan(scan_args);
    write_text(dir + "/scan.tsv", scan.out);
    const process_result compare = run_program(
        VELMORA_COMPARE_BIN, {"velmora-compare", "--group", "low=/low", "--group", "high=/high", dir + "/scan.tsv"});
    ASSERT_FALSE(compare.out.empty()) << compare.err;
    EXPECT_EQ(read_text(dir + "/out/report-compare.tsv"), compare.out);
    const std::string index = read_text(dir + "/out/index.html");
    EXPECT_NE(index.find("<section id=\"comparison\">"), std::string::npos);
    EXPECT_NE(index.find("high against low"), std::string::npos);
}

TEST(ReportPages, NamesThatMeetGetTheirOwnPagesAndAreEscaped)
{
    const std::string one = make_temp_dir();
    const std::string two = make_temp_dir();
    // The same awkward name in two directories: each must still get its own page.
    write_text(one + "/a<b>&c.txt", intervalsfixture());
    write_text(two + "/a<b>&c.txt", intervalsfixture());
    const std::string out = make_temp_dir();
    const process_result run = runreport({"--scales", "10,25", "-o", out, one + "/a<b>&c.txt", two + "/a<b>&c.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The -2 name sorts first because '-' comes before '.' in byte order; without groups no
    // compare table is written.
    EXPECT_EQ(directory_entries(out),
              (std::vector<std::string>{"a<b>&c.txt-2.html", "a<b>&c.txt.html", "index.html", "report-cleaning.tsv",
                                        "report-windows.tsv", "report.tsv"}));
    const std::string index = read_text(out + "/index.html");
    // In the link the name is percent-encoded, < as %3C, > as %3E and & as %26, and the raw name
    // must appear in neither page.
    EXPECT_NE(index.find("href=\"a%3Cb%3E%26c.txt-2.html\""), std::string::npos);
    EXPECT_EQ(index.find("a<b>"), std::string::npos);
    EXPECT_EQ(read_text(out + "/a<b>&c.txt.html").find("a<b>"), std::string::npos);
}

TEST(ReportPages, LambdaThroughTheDayIsVelmoraScansWindowTable)
{
    // Five hours of intervals: long enough for the hourly windows; the short
    // one gets none.
    const std::string dir = make_temp_dir();
    std::string text;
    // 4500 intervals of about 0.8 s make an hour, so 22500 make five hours from the given 21:30.
    for (int k = 0; k < 5 * 4500; k++)
        text += std::to_string(0.8 + 0.05 * std::sin(k * 0.013) + 0.02 * std::sin(k * 0.9) + 0.004 * ((k * 29) % 13 - 6)) +
                "\n";
    write_text(dir + "/day.txt", text);
    write_text(dir + "/short.txt", intervalsfixture());
    // The report runs at 10, 25 and 100 s, but its window table must equal velmora-scan's with
    // hourly windows at 25 and 100 s only.
    const process_result run = runreport({"--clean", "--start-time", "21:30", "--scales", "10,25,100", "-o", dir + "/out",
                                          dir + "/day.txt", dir + "/short.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    const process_result scan =
        runscan({"--clean", "--start-time", "21:30", "--window", "1h", "--scales", "25,100", dir + "/day.txt"});
    ASSERT_EQ(scan.status, 0) << scan.err;
    EXPECT_EQ(read_text(dir + "/out/report-windows.tsv"), scan.out);
    // One header plus five hourly windows at two scales: 11 lines.
    EXPECT_EQ(text_lines(scan.out).size(), 1u + 5u * 2u);
    const std::string day = read_text(dir + "/out/day.txt.html");
    EXPECT_NE(day.find("on the recording's own clock, from --start-time"), std::string::npos);
    EXPECT_NE(day.find("night 22:00-06:00"), std::string::npos);
    EXPECT_NE(read_text(dir + "/out/short.txt.html").find("Only for recordings of 4 hours or more"), std::string::npos);
}

TEST(ReportPages, SensitivityToCleaningIsVelmoraScanOfWhatVelmoraCleanWrites)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/x.txt", intervalsfixture());
    // No --clean is given, yet the report still writes the cleaning sensitivity table.
    const process_result run = runreport({"--scales", "10,25,40", "-o", dir + "/out", dir + "/x.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> table = text_lines(read_text(dir + "/out/report-cleaning.tsv"));
    ASSERT_EQ(table.size(), 1u + 4u * 2u);  // four thresholds at the shortest and the middle scale
    struct tried {
        std::vector<std::string> clean_options;
        const char* threshold;
    };
    // Three of the four thresholds are rebuilt by hand: velmora-clean with --threshold 0.2, with
    // its defaults, which the table labels 0.3, and with --no-neighbourhood, labelled off. Each
    // pass overwrites cleaned.txt.
    for (const tried& t : {tried{{"--threshold", "0.2"}, "0.2"}, tried{{}, "0.3"}, tried{{"--no-neighbourhood"}, "off"}}) {
        std::vector<std::string> args = {"velmora-clean"};
        args.insert(args.end(), t.clean_options.begin(), t.clean_options.end());
        args.push_back(dir + "/x.txt");
        args.push_back(dir + "/cleaned.txt");
        ASSERT_EQ(run_program(VELMORA_CLEAN_BIN, args).status, 0);
        // Scanned at 10 and 25 s, the shortest and middle of the report's three scales, giving two
        // lambdas per threshold.
        const process_result scan = runscan({"--scales", "10,25", dir + "/cleaned.txt"});
        const std::vector<std::string> lambdas = tablecolumn(scan.out, dir + "/cleaned.txt", "lambda");
        ASSERT_EQ(lambdas.size(), 2u);
        std::vector<std::string> reported;
        for (std::size_t i = 1; i < table.size(); i++) {
            const std::vector<std::string> fields = tablefields(table[i]);
            // Fields are read by position: the second is the threshold label, the sixth the
            // lambda, in row order.
            if (fields.at(1) == t.threshold)
                reported.push_back(fields.at(5));
        }
        EXPECT_EQ(reported, lambdas) << t.threshold;
    }
}

TEST(ReportPages, TakesItsNumbersFromATableMadeWithTheSameOptionsOnly)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/a.txt", intervalsfixture());
    // b.txt is the fixture twice, 1600 intervals, so the two files' rows differ.
    write_text(dir + "/b.txt", intervalsfixture() + intervalsfixture());
    const std::vector<std::string> options = {"--clean", "--surrogates", "2", "--scales", "10,25"};
    std::vector<std::string> args = options;
    args.insert(args.end(), {dir + "/a.txt", dir + "/b.txt"});
    const process_result scan = runscan(args);
    ASSERT_EQ(scan.status, 0) << scan.err;
    // A table's numbers that the report cannot have computed itself: the
    // page must show the table's.
    std::string table = scan.out;
    const std::string sd = tablecolumn(table, dir + "/a.txt", "sd").at(0);
    // The first tab-delimited occurrence of the sd text is overwritten, skipping its leading tab;
    // 123.456789 can then reach the page only from the table.
    table.replace(table.find("\t" + sd + "\t") + 1, sd.size(), "123.456789");
    write_text(dir + "/table.tsv", table);

    std::vector<std::string> report = {"--table", dir + "/table.tsv", "-o", dir + "/out"};
    report.insert(report.end(), args.begin(), args.end());
    const process_result run = runreport(report);
    EXPECT_EQ(run.status, 0) << run.err;
    // With --table the report copies the given table to report.tsv.
    EXPECT_EQ(read_text(dir + "/out/report.tsv"), table);
    EXPECT_EQ(pagecolumn(read_text(dir + "/out/a.txt.html"), "sd").at(0), "123.456789");

    struct refused {
        std::vector<std::string> changed;  // options in place of the table's
        const char* message;
    };
    // Each set differs from the table's options in one way, another seed, an extra scale or no
    // surrogates, and must exit 1 with its message and create no output directory.
    for (const refused& r : {refused{{"--clean", "--surrogates", "2", "--seed", "5", "--scales", "10,25"}, "other settings"},
                             refused{{"--clean", "--surrogates", "2", "--scales", "10,25,40"}, "at the scales asked for"},
                             refused{{"--clean", "--scales", "10,25"}, "without surrogates"}}) {
        std::vector<std::string> again = {"--table", dir + "/table.tsv", "-o", dir + "/refused"};
        again.insert(again.end(), r.changed.begin(), r.changed.end());
        again.insert(again.end(), {dir + "/a.txt", dir + "/b.txt"});
        const process_result refusal = runreport(again);
        EXPECT_EQ(refusal.status, 1) << r.message;
        EXPECT_NE(refusal.err.find(r.message), std::string::npos) << refusal.err;
        EXPECT_FALSE(file_exists(dir + "/refused")) << r.message;
    }
    // A recording the table does not hold.
    write_text(dir + "/c.txt", intervalsfixture());
    std::vector<std::string> missing = {"--table", dir + "/table.tsv", "-o", dir + "/refused"};
    missing.insert(missing.end(), options.begin(), options.end());
    missing.push_back(dir + "/c.txt");
    const process_result refusal = runreport(missing);
    EXPECT_EQ(refusal.status, 1);
    EXPECT_NE(refusal.err.find("does not hold " + dir + "/c.txt"), std::string::npos) << refusal.err;
}

TEST(ReportPages, ShardsWriteTheirPagesAndTheCohortPageComesFromTheTable)
{
    // Three recordings, two with the same name in other folders: each share
    // names its pages as the cohort page links them.
    const std::string dir = make_temp_dir();
    for (const char* folder : {"/one", "/two"})
        std::filesystem::create_directories(dir + folder);
    // Two files share the name x.txt; the suffix each gets must be the same whichever shard writes
    // the page, since the cohort page is made later from the table alone.
    const std::vector<std::string> files = {dir + "/one/x.txt", dir + "/two/x.txt", dir + "/one/y.txt"};
    for (const std::string& file : files)
        write_text(file, intervalsfixture());
    std::vector<std::string> args = {"--clean", "--scales", "10,25"};
    args.insert(args.end(), files.begin(), files.end());
    const process_result scan = runscan(args);
    write_text(dir + "/table.tsv", scan.out);
    // Both shards write into one directory; each adds cleaning and window tables named N-of-2, and
    // neither writes index.html or report.tsv.
    for (const char* shard : {"1/2", "2/2"}) {
        std::vector<std::string> share = {"--shard", shard, "-o", dir + "/out"};
        share.insert(share.end(), args.begin(), args.end());
        const process_result run = runreport(share);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(directory_entries(dir + "/out"),
              (std::vector<std::string>{"report-cleaning.1-of-2.tsv", "report-cleaning.2-of-2.tsv",
                                        "report-windows.1-of-2.tsv", "report-windows.2-of-2.tsv", "x.txt-2.html",
                                        "x.txt.html", "y.txt.html"}));
    std::vector<std::string> index = {"--index-only", "--table", dir + "/table.tsv", "-o", dir + "/out"};
    index.insert(index.end(), args.begin(), args.end());
    const process_result run = runreport(index);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_text(dir + "/out/report.tsv"), scan.out);
    const std::string cohort = read_text(dir + "/out/index.html");
    // The x.txt from /two is linked as x.txt-2.html, and that page's heading names the same path.
    EXPECT_NE(cohort.find("<a href=\"x.txt-2.html\">" + dir + "/two/x.txt</a>"), std::string::npos);
    EXPECT_NE(read_text(dir + "/out/x.txt-2.html").find("<h1>" + dir + "/two/x.txt</h1>"), std::string::npos);
}

TEST(ReportPages, ARecordingThatCannotBeReadGetsAPageThatSaysWhy)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/empty.txt", "");
    write_text(dir + "/good.txt", intervalsfixture());
    // The empty file cannot be read: the run exits 1 yet still writes a page for each recording,
    // each with one row for the one scale.
    const process_result run = runreport({"--scales", "10", "-o", dir + "/out", dir + "/empty.txt", dir + "/good.txt"});
    EXPECT_EQ(run.status, 1);
    const std::string page = read_text(dir + "/out/empty.txt.html");
    EXPECT_NE(page.find("could not be read"), std::string::npos);
    EXPECT_EQ(pagecolumn(page, "status"), std::vector<std::string>{"error"});
    EXPECT_EQ(pagecolumn(read_text(dir + "/out/good.txt.html"), "status"), std::vector<std::string>{"ok"});
}

TEST(ReportCommandLine, RefusesWhatItCannotDoAndSaysWhy)
{
    const std::string dir = make_temp_dir();
    const std::string input = dir + "/x.txt";
    write_text(input, intervalsfixture());
    write_text(dir + "/file", "");
    struct refused {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Usage errors exit 2; a failure met while running, such as -o naming an existing regular
    // file, exits 1. No case may leave a cohort page in dir/o.
    const std::vector<refused> cases = {
        {{input}, 2, "-o DIR is required"},
        {{"-o", dir + "/o", "--window", "1h", input}, 2, "whole recordings"},
        {{"-o", dir + "/o", "--merge", input}, 2, "--merge"},
        {{"-o", dir + "/o", "--dis", dir, input}, 2, "--dis"},
        {{"-o", dir + "/o", "--index-only", input}, 2, "--index-only writes the cohort page from a table"},
        {{"-o", dir + "/o", "--index-only", "--table", input, "--shard", "1/2", input}, 2, "cannot be combined with --shard"},
        {{"-o", dir + "/o", "--group", "nameonly", input}, 2, "--group takes NAME=REGEX"},
        {{"-o", dir + "/o", "--group", "a=(", input}, 2, "is not a valid regular expression"},
        {{"-o", dir + "/o", "--group", "a=x", "--group", "a=y", input}, 2, "--group a is given twice"},
        {{"-o", dir + "/o", "--scales", "10", "--report-scales", "40", input}, 2, "--report-scales: 40 s"},
        {{"-o", dir + "/o", "-t", "x", input}, 2, "velmora-report: -t must be a number"},
        {{"-o", dir + "/file", input}, 1, "cannot make the directory"},
    };
    for (const refused& c : cases) {
        const process_result run = runreport(c.args);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(file_exists(dir + "/o/index.html")) << c.message;
    }
    // --pdf without chromium: said before any work, nothing written.
    const process_result no_browser =
        run_program("/usr/bin/env", {"env", "PATH=" + dir + "/nothing", VELMORA_REPORT_BIN, "--pdf", "-o", dir + "/o", input});
    EXPECT_EQ(no_browser.status, 1);
    EXPECT_NE(no_browser.err.find("apt-get install chromium"), std::string::npos) << no_browser.err;
    // dir/o must not exist at all, which also holds only if none of the cases above created it.
    EXPECT_FALSE(file_exists(dir + "/o"));

    const process_result help = runreport({"--help"});
    // --help prints its usage to standard output and exits 0.
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: velmora-report"), std::string::npos);
    EXPECT_NE(help.out.find("Flags:"), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
