// velmora-scan as a user runs it: the table against velmora's own summary
// lines and density files, the failure rows, the shares of a cohort, the
// progress line on a terminal, and the command line.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "scan/scanrun.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::file_exists;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::run_velmora;
using testing::runscan;
using testing::shared_recording;
using testing::tablefields;
using testing::text_lines;
using testing::default_settings;
using testing::write_text;

// A directory holding copies of shared recordings under their own names.
std::string recordingsdir(const std::vector<std::string>& names)
{
    // Each case gets a fresh directory, so the .dis files that velmora writes beside its input
    // never touch the shared recordings. The copies keep their names because velmora's summary
    // line starts with the file name and must match the table's file column.
    const std::string dir = make_temp_dir();
    for (const std::string& name : names)
        write_text(dir + "/" + name, read_text(shared_recording(name)));
    return dir;
}

// An empty path from shared_recording means the recording was not found, as the shard test also
// assumes, so one probe recording decides whether the tests that need the cohort run or skip.
bool sharedrecordings()
{
    return !shared_recording("nsr047_rr_secs.txt").empty();
}

// Twelve tab-separated columns; the tests read them by index: 1 scale_s, 3 n_intervals, 5 sd, 6
// lambda, 8 status, 9 flags, 10 message.
const std::string header =
    "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tlambda2\tstatus\tflags\tmessage\tsettings";

// The options go to both velmora-scan and velmora, and every file is paired with every scale, so a
// case gives files × scales rows.
struct exactness_case {
    std::vector<std::string> options;
    std::vector<std::string> files;
    std::vector<std::string> scales;
    // These are appended only to velmora-scan's arguments, never to velmora's, so velmora keeps
    // its own unit rule.
    std::vector<std::string> scan_only = {};  // options velmora-scan takes and velmora does not
};

// sd and lambda, printed with velmora's summary format, are velmora's summary
// line digit for digit, and the density files are velmora's byte for byte;
// where velmora stops with an error, the row has its message. (nsr001, 016,
// 028 and 031 start with a long offset that makes velmora's first-value rule
// read them as milliseconds, where velmora-scan's median rule reads seconds;
// --unit ms makes velmora-scan read them as velmora does: about 90 s of
// data, too short for scales from 63 s.)
TEST(ScanExactness, RowsAreVelmorasSummaryLinesAndDensityFiles)
{
    if (!sharedrecordings())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::vector<exactness_case> cases{
        {{}, {"nsr047_rr_secs.txt", "chf202_rr_secs.txt", "healthy000_ms.txt"}, {"10", "63", "1000"}},
        {{}, {"nsr001_rr_secs.txt", "nsr016_rr_secs.txt"}, {"10", "63", "1000"}, {"--unit", "ms"}},
        {{}, {"chf218_rr_secs.txt", "healthy000_secs.txt"}, {"25", "250"}},
        {{"-1"}, {"chf204_rr_secs.txt"}, {"16", "400"}},
        {{"-1"}, {"nsr028_rr_secs.txt"}, {"16", "400"}, {"--unit", "ms"}},
        {{"-3"}, {"chf208_rr_secs.txt"}, {"25", "100"}},
        {{"-3"}, {"nsr031_rr_secs.txt"}, {"25", "100"}, {"--unit", "ms"}},
        {{"-m", "2"}, {"chf214_rr_secs.txt", "nsr040_rr_secs.txt"}, {"40", "630"}},
        {{"-d", "0"}, {"chf223_rr_secs.txt", "nsr047_rr_secs.txt"}, {"10", "160"}},
        {{"-d", "1", "-t", "0.5"}, {"healthy000_secs.txt", "chf202_rr_secs.txt"}, {"25", "33.3"}},
        {{"-n", "51", "-q", "0.5"}, {"nsr040_rr_secs.txt", "chf218_rr_secs.txt"}, {"25", "1000"}},
        {{"-0", "-d", "5", "-m", "2"}, {"nsr001_rr_secs.txt"}, {"63", "250"}, {"--unit", "ms"}},
        {{"-0", "-d", "5", "-m", "2"}, {"chf223_rr_secs.txt"}, {"63", "250"}},
    };
    // Counts error rows across all cases. The --unit ms rows at 63 s and above are 4 (nsr001 and
    // nsr016 at 63 and 1000), 1 (nsr028 at 400), 1 (nsr031 at 100) and 2 (nsr001 at 63 and 250),
    // which is 8. So the total of 8 also requires every other row to be ok.
    int failures = 0;
    for (const exactness_case& c : cases) {
        const std::string dir = recordingsdir(c.files);
        std::string scales;
        // Joins the scales with commas, e.g. {"10", "63", "1000"} gives "10,63,1000".
        for (const std::string& s : c.scales)
            scales += (scales.empty() ? "" : ",") + s;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), c.scan_only.begin(), c.scan_only.end());
        // Velmora's options come first, then the scan-only ones, then --scales and --dis. The file
        // names go last.
        args.insert(args.end(), {"--scales", scales, "--dis", "densities"});
        args.insert(args.end(), c.files.begin(), c.files.end());
        const process_result scan = runscan(args, dir);
        // Status 2 is the usage-error status, as the command-line tests show. Here 0 or 1 is
        // accepted, because error rows alone make the exit status 1.
        ASSERT_NE(scan.status, 2) << scan.err;
        const std::vector<std::string> lines = text_lines(scan.out);
        // One header plus one row per file and scale, e.g. 3 files × 3 scales gives 10 lines.
        ASSERT_EQ(lines.size(), 1 + c.files.size() * c.scales.size());
        EXPECT_EQ(lines[0], header);

        // Rows come file by file, and within a file in the order of --scales, which the nested
        // loops follow.
        std::size_t line = 1;
        for (const std::string& file : c.files) {
            for (const std::string& scale : c.scales) {
                const std::vector<std::string> row = tablefields(lines[line++]);
                ASSERT_EQ(row.size(), 12u) << lines[line - 1];
                std::vector<std::string> velmora_args = c.options;
                velmora_args.insert(velmora_args.end(), {"-s", scale, file});
                const process_result velmora = run_velmora(velmora_args, dir);
                // For an error row, velmora must exit 1 and print the row's message as a whole
                // line on standard error, bounded by newlines on both sides.
                if (row[8] == "error") {
                    EXPECT_EQ(velmora.status, 1);
                    EXPECT_NE(velmora.err.find("\n" + row[10] + "\n"), std::string::npos) << velmora.err;
                    failures++;
                    continue;
                }
                EXPECT_EQ(row[8], "ok");
                // Rebuilds velmora's summary line from the table: name, scale as %5.1lf, sd as
                // %7.1lf, lambda as %5.4lf. For example, scale "10" prints as " 10.0", padded to
                // five characters.
                char summary[512];
                std::snprintf(summary, sizeof summary, "%s\t%5.1lf\t%7.1lf\t%5.4lf\n", file.c_str(),
                              std::stod(row[1]), std::stod(row[5]), std::stod(row[6]));
                const std::string what = ::testing::PrintToString(velmora_args);
                EXPECT_EQ(summary, velmora.out) << what;
                EXPECT_EQ(read_text(dir + "/densities/" + file + ".s" + scale + ".dis"),
                          read_text(dir + "/" + file + ".dis"))
                    << what;
            }
        }
    }
    EXPECT_EQ(failures, 8);
}

// --clean analyses what velmora-clean writes, as velmora would; the notes on
// standard error say, per file, what cleaning removed and what the data
// checks still see.
TEST(ScanClean, AnalysesWhatVelmoraCleanWrites)
{
    if (!sharedrecordings())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::vector<std::string> files{"nsr001_rr_secs.txt", "chf218_rr_secs.txt", "healthy000_ms.txt"};
    const std::string dir = recordingsdir(files);
    std::vector<std::string> args{"--clean", "--scales", "25,250"};
    args.insert(args.end(), files.begin(), files.end());
    const process_result scan = runscan(args, dir);
    ASSERT_EQ(scan.status, 0) << scan.err;
    const std::vector<std::string> lines = text_lines(scan.out);
    // One header plus 3 files × 2 scales, 7 lines.
    ASSERT_EQ(lines.size(), 1 + files.size() * 2);

    std::size_t line = 1;
    for (const std::string& file : files) {
        const process_result clean = run_program(VELMORA_CLEAN_BIN, {"velmora-clean", file, file + ".clean"}, dir);
        ASSERT_EQ(clean.status, 0) << clean.err;
        for (const std::string scale : {"25", "250"}) {
            const std::vector<std::string> row = tablefields(lines[line++]);
            const process_result velmora = run_velmora({"-s", scale, file + ".clean"}, dir);
            // Velmora must raise no warning on the cleaned data, the same as the scan's --clean
            // run.
            EXPECT_EQ(velmora.err.find("Warning: "), std::string::npos) << velmora.err;
            char summary[512];
            std::snprintf(summary, sizeof summary, "%s.clean\t%5.1lf\t%7.1lf\t%5.4lf\n", file.c_str(),
                          std::stod(row[1]), std::stod(row[5]), std::stod(row[6]));
            EXPECT_EQ(summary, velmora.out);
            // n_intervals must equal the number of lines velmora-clean wrote.
            EXPECT_EQ(row[3], std::to_string(text_lines(read_text(dir + "/" + file + ".clean")).size()));
        }
        EXPECT_NE(scan.err.find(file + ": cleaned: unit: "), std::string::npos) << scan.err;
    }
    // nsr001's long offset from the first test shows up here as one removed interval of 225.8 s,
    // with the unit chosen by the median rule.
    EXPECT_NE(scan.err.find("nsr001_rr_secs.txt: cleaned: unit: seconds (median not above 100); offset: removed 1 "
                            "interval, 225.8 s"),
              std::string::npos)
        << scan.err;
    EXPECT_EQ(scan.err.find("Warning: "), std::string::npos) << scan.err;

    // Without cleaning, the data checks speak, each line under its file name.
    const process_result raw = runscan({"--scales", "25", "chf218_rr_secs.txt"}, dir);
    // rfind(prefix, 0) == 0 is a prefix test; the first note, and then every note, must begin with
    // the file name.
    EXPECT_EQ(raw.err.rfind("chf218_rr_secs.txt: Warning: ", 0), 0u) << raw.err;
    for (const std::string& note : text_lines(raw.err))
        EXPECT_EQ(note.rfind("chf218_rr_secs.txt: Warning: ", 0), 0u) << note;
}

// A file that cannot be analysed, or a scale a recording is too short for,
// gives error rows with velmora's message; the rest of the scan goes on.
TEST(ScanFailures, StayLocalToTheirRows)
{
    // absent.txt is never written. The other three files cover an empty file, a negative interval
    // on row 2 and a usable excerpt.
    const std::string dir = make_temp_dir();
    write_text(dir + "/excerpt.txt", read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    write_text(dir + "/empty.txt", "");
    write_text(dir + "/negative.txt", "0.8\n-0.9\n");
    // 3 scales × 4 files gives 12 rows plus the header.
    const process_result scan =
        runscan({"--scales", "25,630,1000", "absent.txt", "empty.txt", "negative.txt", "excerpt.txt"}, dir);
    // Exit status 1 means some rows failed while the scan still finished.
    EXPECT_EQ(scan.status, 1);
    // Error rows before any data is read leave columns 2 to 7 and the flags empty, and still end
    // with the settings column.
    const std::vector<std::string> expected{
        header,
        "absent.txt\t25\t\t\t\t\t\t\terror\t\tFile absent.txt not found!\t" + default_settings,
        "absent.txt\t630\t\t\t\t\t\t\terror\t\tFile absent.txt not found!\t" + default_settings,
        "absent.txt\t1000\t\t\t\t\t\t\terror\t\tFile absent.txt not found!\t" + default_settings,
        "empty.txt\t25\t\t\t\t\t\t\terror\t\tNo data was read!\t" + default_settings,
        "empty.txt\t630\t\t\t\t\t\t\terror\t\tNo data was read!\t" + default_settings,
        "empty.txt\t1000\t\t\t\t\t\t\terror\t\tNo data was read!\t" + default_settings,
        "negative.txt\t25\t\t\t\t\t\t\terror\t\tBad interval -0.9 at row 2!\t" + default_settings,
        "negative.txt\t630\t\t\t\t\t\t\terror\t\tBad interval -0.9 at row 2!\t" + default_settings,
        "negative.txt\t1000\t\t\t\t\t\t\terror\t\tBad interval -0.9 at row 2!\t" + default_settings,
    };
    const std::vector<std::string> lines = text_lines(scan.out);
    // The 10 expected lines plus the excerpt's three rows.
    ASSERT_EQ(lines.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), expected);
    // 2000 beats, about 25 minutes: two segments of 630 s fit, of 1000 s not.
    EXPECT_EQ(lines[10].substr(0, lines[10].find('\t', 30)), "excerpt.txt\t25\t100\t2000\t5400\t7858.333458069753");
    EXPECT_EQ(tablefields(lines[11])[8], "ok");
    // Several flags are joined with a comma in one column.
    EXPECT_EQ(tablefields(lines[11])[9], "gaps,few-stretches");  // two stretches of 630 s
    // scale_pts is four times scale_s (25 → 100, 1000 → 4000), and it is filled in even on this
    // error row. So are n_intervals and the gaps flag; the statistics stay empty.
    EXPECT_EQ(lines[12],
              "excerpt.txt\t1000\t4000\t2000\t\t\t\t\terror\tgaps\tThe data length is not enough!\t" + default_settings);
    // Failures must appear as rows, never as a run-time error report on standard error.
    EXPECT_EQ(scan.err.find("run-time error"), std::string::npos) << scan.err;
}

// Shares of the list run by GNU parallel in order (-k), their tables joined
// with the header once, make the single-process table.
TEST(ScanShards, MergedSharesMakeTheWholeTable)
{
    if (!sharedrecordings())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    // The list holds one path per line. A recording that cannot be found is written as absent.txt,
    // which fails either way, so the table shape does not depend on which recordings exist.
    const std::string list = make_temp_dir() + "/cohort.txt";
    std::string paths;
    for (const char* name : {"nsr047_rr_secs.txt", "chf202_rr_secs.txt", "healthy000_secs.txt", "nsr001_rr_secs.txt",
                             "chf218_rr_secs.txt", "absent.txt", "nsr040_rr_secs.txt"})
        paths += (shared_recording(name).empty() ? std::string("absent.txt") : shared_recording(name)) + "\n";
    write_text(list, paths);

    // The binary and list paths are single-quoted so the shell command survives spaces in them.
    const std::string scan = std::string("'") + VELMORA_SCAN_BIN + "' --scales 25,250 -j 1 --files-from '" + list + "'";
    const process_result whole = run_program("/bin/sh", {"sh", "-c", scan});
    const process_result merged = run_program(
        "/bin/sh", {"sh", "-c", "parallel -k " + scan + " --shard {}/3 ::: 1 2 3 | awk 'NR == 1 || !/^file\\t/'"});
    // The merged status is awk's, because a shell pipeline's status is that of its last command;
    // so it is 0 even though a shard fails.
    ASSERT_EQ(whole.status, 1) << whole.err;  // absent.txt fails
    ASSERT_EQ(merged.status, 0) << merged.err;
    // Kept in order, the shares make the table itself.
    EXPECT_EQ(text_lines(whole.out).size(), 1u + 7 * 2);
    EXPECT_EQ(merged.out, whole.out);
}

// Runs the scan with standard error on a pseudo-terminal; returns what the
// terminal showed.
std::string terminalstderr(const std::vector<std::string>& args, const std::string& cwd, std::string* out)
{
    // openpty yields the master end, read here, and the slave end, given to the child as standard
    // error.
    int terminal = -1;
    int other = -1;
    EXPECT_EQ(openpty(&terminal, &other, nullptr, nullptr, nullptr), 0);
    // Standard output goes to a file so the table stays separate from what the terminal shows.
    const std::string out_path = make_temp_dir() + "/out";
    std::vector<std::string> full{"velmora-scan"};
    full.insert(full.end(), args.begin(), args.end());
    // The pointers come from full's strings, so full must stay alive until execv.
    std::vector<char*> argv;
    for (std::string& a : full)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only standard error is a terminal in the child, which is what the progress line checks
        // for.
        std::FILE* file = std::fopen(out_path.c_str(), "w");
        dup2(fileno(file), 1);
        dup2(other, 2);
        close(terminal);
        // _exit skips the test framework's exit handlers in the child; 126 and 127 tell a bad
        // directory apart from a failed exec.
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        execv(VELMORA_SCAN_BIN, argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the slave end; otherwise read would never see the end once
    // the child exits, and the loop would block.
    close(other);
    std::string shown;
    char buffer[4096];
    // Reads until read returns 0 or an error, which happens after the child's last copy of the
    // slave end is closed.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(n));
    close(terminal);
    int status = 0;
    // Reaping the child before reading the file ensures the table is complete.
    waitpid(pid, &status, 0);
    *out = read_text(out_path);
    return shown;
}

TEST(ScanProgress, OneLineUpdatedInPlaceOnATerminalOnly)
{
    const std::string dir = make_temp_dir();
    const std::string excerpt = read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt");
    // Three identical excerpts × 3 scales. The 1000 s scale is too long for the excerpt, so each
    // file has one failed row.
    std::vector<std::string> args{"-j", "1", "--scales", "10,25,1000"};
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        write_text(dir + "/" + name, excerpt);
        args.push_back(name);
    }
    std::string table;
    const std::string shown = terminalstderr(args, dir, &table);
    // The final draw counts all 3 files and 3 failed rows, one at 1000 s per file.
    EXPECT_NE(shown.find("\r\033[Kvelmora-scan: 3 of 3 files, 3 rows failed,"), std::string::npos) << shown;
    // The first draw comes before any file is done, with no basis yet for a time estimate.
    EXPECT_NE(shown.find("\r\033[Kvelmora-scan: 0 of 3 files, 0 rows failed, 0:00 elapsed, estimating time left"),
              std::string::npos)
        << shown;
    // The line is wiped at the end; nothing of it is left on the terminal.
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
    EXPECT_EQ(text_lines(table).size(), 1u + 3 * 3);

    // The excerpt's gaps are noted above the line, which is then drawn again.
    EXPECT_NE(shown.find("\r\033[Ka.txt: Warning: 6 intervals longer than 2 s"), std::string::npos) << shown;

    // Elsewhere no progress at all, only the notes.
    const process_result plain = runscan(args, dir);
    const std::vector<std::string> notes = text_lines(plain.err);
    // Exactly one note per file and nothing else, since no progress is drawn.
    ASSERT_EQ(notes.size(), 3u) << plain.err;
    EXPECT_EQ(notes[0].rfind("a.txt: Warning: 6 intervals longer than 2 s", 0), 0u);
    EXPECT_EQ(notes[2].rfind("c.txt: Warning: ", 0), 0u);
    // The table does not depend on whether standard error is a terminal.
    EXPECT_EQ(plain.out, table);
}

// With surrogates the line counts them too, and they set the time left.
TEST(ScanProgress, SurrogatesCounted)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/a.txt", read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    std::string table;
    const std::string shown =
        terminalstderr({"-j", "1", "--scales", "25", "--surrogates", "3", "--surrogate-kind", "shuffle", "a.txt"}, dir,
                       &table);
    // One file at one scale, with 3 surrogates counted from 0 to 3 alongside the file count.
    EXPECT_NE(shown.find("velmora-scan: 0 of 1 files, 0 of 3 surrogates, 0 rows failed,"), std::string::npos) << shown;
    EXPECT_NE(shown.find("velmora-scan: 1 of 1 files, 3 of 3 surrogates, 0 rows failed,"), std::string::npos) << shown;
    // Surrogates add no rows: the header plus one row.
    EXPECT_EQ(text_lines(table).size(), 2u);
}

TEST(ScanCommandLine, HelpAndUsageErrors)
{
    // Help goes to standard output with status 0; the loop checks that the main options and the
    // exit status section are mentioned.
    const process_result help = runscan({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"Usage: velmora-scan [options] FILE...", "--scales LIST", "--files-from PATH", "--shard K/N",
                             "--dis DIR", "--clean", "Exit status"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    // Each pair is arguments and a piece of the expected message. Every one must exit 2 before any
    // table is written. A trailing "\n" pins the end of the message, so "not 0\n" cannot match
    // "not 0.5". In the -d 7 case, the 2 s scale is what limits the order, to the 8 points per
    // segment named in the message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> unusable{
        {{}, "no input files"},
        {{"--scales", "25,abc", "f"}, "--scales: 'abc' is not a number of seconds"},
        {{"--scales", "10:1000", "f"}, "is not a range FROM:TO:COUNT"},
        {{"--scales", "1,25", "f"}, "below the shortest scale, 2 s"},
        {{"--shard", "4/3", "f"}, "--shard takes K/N with 1 <= K <= N"},
        {{"-j", "0", "f"}, "-j must be at least 1"},
        {{"-n", "1", "f"}, "-n takes 2 to 1000000 bins, not 1"},
        {{"-t", "fast", "f"}, "-t must be a number, not 'fast'"},
        {{"-x", "f"}, "unknown option -x"},
        {{"--bogus", "f"}, "unknown option --bogus"},
        {{"f", "-d"}, "option -d needs a value"},
        {{"--files-from", "/nonexistent/list"}, "cannot read the file list /nonexistent/list"},
        // Values that cannot mean anything are refused with the range that does.
        {{"-d", "2147483646", "f"}, "-d takes a detrending order from 0 (no detrending) to 100, not 2147483646"},
        {{"-d", "-1", "f"}, "-d takes a detrending order from 0 (no detrending) to 100, not -1"},
        {{"-d", "7", "--scales", "25,2", "f"},
         "-d takes at most order 6 here, not 7: a polynomial of order 7 needs more than 8 points per segment"},
        {{"-n", "2147483647", "f"}, "-n takes 2 to 1000000 bins, not 2147483647"},
        {{"-q", "0", "f"}, "-q takes a moment order from 0.01 to 10 other than 2, not 0\n"},
        {{"-q", "-1", "f"}, "not -1"},
        {{"-q", "1e-300", "f"}, "not 1e-300"},
        {{"-q", "2", "f"}, "-q takes a moment order from 0.01 to 10 other than 2 (the estimator divides by q - 2), not 2\n"},
        {{"--shard", "1/99999999999", "f"}, "--shard takes K/N with 1 <= K <= N <= 2147483647, not '1/99999999999'"},
        {{"--shard", "1/2x", "f"}, "--shard takes K/N"},
        {{"--scales", "10:1000:1", "f"}, "'10:1000:1' asks for one scale between two ends"},
    };
    // Each usage error is checked in its own run.
    for (const auto& [args, message] : unusable) {
        const process_result run = runscan(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ScanCommandLine, FileListsSkipCommentsAndTheTableNamesEveryFile)
{
    const std::string dir = make_temp_dir();
    const std::string excerpt = read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt");
    // The name holds a tab, a newline and a backslash; each would break a table row if printed
    // raw.
    const std::string odd = "tab\there\nline\\back.txt";
    write_text(dir + "/" + odd, excerpt);
    write_text(dir + "/plain.txt", excerpt);
    // Only the third line names a file; the comment, blank, whitespace-only and commented-out
    // lines are skipped.
    write_text(dir + "/list.txt", "# the cohort\n\nplain.txt\n   \n#plain.txt\n");

    // A name with a line end can only come from the command line.
    const process_result run = runscan({"--scales", "10", "--files-from", "list.txt", odd}, dir);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = text_lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // A tab becomes \t, a newline \n and a backslash \\, so the row keeps one line and 12 fields.
    EXPECT_EQ(tablefields(lines[1])[0], "tab\\there\\nline\\\\back.txt");
    EXPECT_EQ(tablefields(lines[1])[8], "ok");
    EXPECT_EQ(tablefields(lines[2])[0], "plain.txt");

    // A list of comments names no file; a directory is not a list.
    write_text(dir + "/comments.txt", "# nothing yet\n\n");
    // A list that names no file is a usage error, status 2, rather than an empty table.
    const process_result empty = runscan({"--files-from", "comments.txt"}, dir);
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("the file list comments.txt names no files"), std::string::npos) << empty.err;
    const process_result folder = runscan({"--files-from", "."}, dir);
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("the file list . is a directory"), std::string::npos) << folder.err;
}

TEST(ScanCommandLine, ScaleRangesAndFileListsFromStandardInput)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/excerpt.txt", read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    // Standard input lists excerpt.txt twice: the blank line is skipped and the trailing carriage
    // return is dropped, and the duplicate is kept.
    const process_result run = run_program(
        "/bin/sh", {"sh", "-c", std::string("printf 'excerpt.txt\\n\\nexcerpt.txt\\r\\n' | '") + VELMORA_SCAN_BIN +
                                    "' --scales 10:1000:3,25 --files-from -"},
        dir);
    EXPECT_EQ(run.status, 1);  // 1000 s is too long for the excerpt
    std::vector<std::string> scales;
    for (const std::string& line : text_lines(run.out))
        scales.push_back(tablefields(line)[0] + " " + tablefields(line)[1]);
    // 10:1000:3 gives 10, 100 and 1000, each ten times the last. The 25 follows in the order
    // given, unsorted, and the listed file appears twice.
    EXPECT_EQ(scales, (std::vector<std::string>{"file scale_s", "excerpt.txt 10", "excerpt.txt 100",
                                                "excerpt.txt 1000", "excerpt.txt 25", "excerpt.txt 10",
                                                "excerpt.txt 100", "excerpt.txt 1000", "excerpt.txt 25"}));
}

TEST(ScanDensityFiles, FilesThatWouldOverwriteEachOtherAreRefused)
{
    const std::string dir = make_temp_dir();
    // Both inputs would write out/rr.txt.s<scale>.dis, so the run is refused with status 2 before
    // any analysis.
    const process_result run = runscan({"--dis", "out", "a/rr.txt", "b/rr.txt"}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("a/rr.txt and b/rr.txt have the same file name"), std::string::npos) << run.err;

    // A regular file named by --dis cannot hold density files, so this too is refused with status
    // 2.
    write_text(dir + "/plain", "");
    EXPECT_EQ(runscan({"--dis", "plain", "rr.txt"}, dir).status, 2);
}

}  // namespace
}  // namespace velmora
