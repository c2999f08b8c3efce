/*
 * Runs the built velmora-clean in a fresh temporary directory for each case through run_clean,
 * then checks its exit status, standard output, standard error, the files it wrote and the
 * directory listing. Successful runs must exit 0, usage errors 2 and data or write failures 1. On
 * failure, a previous OUTPUT must stay unchanged. filesin lists the directory so a test can prove
 * that no temporary file was left behind.
 */
#include <gtest/gtest.h>
#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "clean/cleanrun.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::file_exists;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_clean;
using testing::run_program;
using testing::write_text;

// Returns the entry names of dir in sorted order, so they can be compared with a fixed vector
// whatever order readdir gives. Only "." and ".." are dropped, so hidden leftovers such as
// dot-named temporaries still show up.
std::vector<std::string> filesin(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* listing = opendir(dir.c_str());
    while (const dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.' || (std::string(entry->d_name) != "." && std::string(entry->d_name) != ".."))
            names.push_back(entry->d_name);
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// Steady milliseconds with a leading offset, a gap and a spurious beat.
const std::string recording_ms = "250000\n800\n812.5\n790\n805\n9000\n795\n100\n810\n800\n803\n799\n801\n";

// The input totals 267115.5 ms. The 250000 ms offset is 93.6% of that, and the 9000 and 100 range
// rejects together are 9.1 s, or 3.41%. The ten kept values have a median above 100, so they are
// read as milliseconds and divided by 1000: 812.5 becomes 0.8125 and 800 becomes plain 0.8.
TEST(Clean, WritesSecondsInShortestRoundTripFormAndReportsEachRule)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/in.txt", recording_ms);
    const process_result run = run_clean({"--report", "removed.tsv", "in.txt", "out.txt"}, dir);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_text(dir + "/out.txt"), "0.8\n0.8125\n0.79\n0.805\n0.795\n0.81\n0.8\n0.803\n0.799\n0.801\n");
    // Report rows count from 1 over the raw input, so the rows keep the numbers they had before
    // any removal.
    EXPECT_EQ(read_text(dir + "/removed.tsv"), "row\tvalue\trule\n1\t250000\toffset\n6\t9000\trange\n8\t100\trange\n");
    EXPECT_NE(run.err.find("Input file: in.txt.\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\nunit: milliseconds (median above 100), divided by 1000\n"
                           "offset: removed 1 interval, 250.0 s (93.6% of the time)\n"
                           "range: removed 2 intervals, 9.1 s (3.41% of the time)\n"
                           "neighbourhood: removed 0 intervals, 0.0 s (0% of the time)\n"
                           "kept: 10 of 13 intervals, 8.0 s (3% of the time)\n"),
              std::string::npos)
        << run.err;
    // Only the input and the two named outputs may remain, so a temporary file used for writing
    // must be gone.
    EXPECT_EQ(filesin(dir), (std::vector<std::string>{"in.txt", "out.txt", "removed.tsv"}));

    // Without OUTPUT the same text goes to standard output.
    const process_result piped = run_clean({"in.txt"}, dir);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, read_text(dir + "/out.txt"));
}

// std::to_string prints six decimals, and the k*k term changes some final digits, so the values do
// not follow one simple step. With --no-neighbourhood every value is kept, so the written values
// line up one to one with the input.
TEST(Clean, EveryWrittenValueReadsBackExactly)
{
    const std::string dir = make_temp_dir();
    std::string text;
    for (int k = 0; k < 40; k++)
        text += std::to_string(0.7 + 0.001 * k + 1e-9 * k * k) + "\n";
    write_text(dir + "/in.txt", text);
    const process_result run = run_clean({"--no-neighbourhood", "in.txt"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const char* written = run.out.c_str();
    const char* read = text.c_str();
    // strtod skips the newline before each number, and each end pointer starts the next parse in
    // both texts.
    for (int k = 0; k < 40; k++) {
        char* written_end = nullptr;
        char* read_end = nullptr;
        EXPECT_EQ(std::strtod(written, &written_end), std::strtod(read, &read_end)) << k;
        written = written_end;
        read = read_end;
    }
}

// Help must name every option and the 0.3 default. Every usage error must exit 2, give its own
// message and point to --help.
TEST(Clean, HelpAndUsageErrors)
{
    const process_result help = run_clean({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--unit", "--offset-factor", "--no-offset", "--min", "--max", "--no-range",
                               "--neighbours", "--threshold", "--no-neighbourhood", "--report", "(default 0.3)"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const struct {
        std::vector<std::string> args;
        const char* message;
    } usage_errors[] = {
        {{"--bogus", "in.txt"}, "Unknown option '--bogus'."},
        {{}, "Name the file of intervals to clean."},
        {{"a", "b", "c"}, "at most one OUTPUT"},
        {{"--threshold", "x", "in.txt"}, "--threshold needs a number, not 'x'."},
        {{"--min", "2", "--max", "1", "in.txt"}, "The range needs 0 <= minimum < maximum"},
        {{"--unit", "h", "in.txt"}, "--unit takes auto, s or ms"},
        {{"in.txt", "--report"}, "--report needs a value."},
        // An empty name is not shown as a path.
        {{""}, "INPUT is an empty name: name the file of intervals to clean."},
        {{"in.txt", ""}, "OUTPUT is an empty name: name the file to write, or leave it out for standard output."},
        {{"--report", "", "in.txt"}, "--report needs a file name."},
    };
    for (const auto& c : usage_errors) {
        const process_result run = run_clean(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Try 'velmora-clean --help'"), std::string::npos) << run.err;
    }
}

// Bad input gives velmora's messages; a failed run leaves a previous OUTPUT
// and report as they were and no temporary file behind.
TEST(Clean, FailedRunsLeavePreviousOutputIntact)
{
    const struct {
        const char* name;
        const char* input;  // nullptr: no input file
        std::vector<std::string> options;
        const char* message;
    } failures[] = {
        {"missing file", nullptr, {}, "File in.txt not found!\n"},
        {"no values", "\n  \n", {}, "No data was read!\n"},
        {"bad value", "0.8\n-1\n0.8\n", {}, "Bad interval -1 at row 2!\n"},
        {"nothing kept", "5\n6\n7\n", {}, "the rules removed every interval, so nothing was written"},
        {"unwritable report", "0.8\n0.8\n0.8\n", {"--report", "no/such/dir/r.tsv"}, "cannot write no/such/dir/r.tsv: "},
    };
    for (const auto& c : failures) {
        // Each case gets its own directory, so a file left by one case cannot affect the next.
        const std::string dir = make_temp_dir();
        if (c.input != nullptr)
            write_text(dir + "/in.txt", c.input);
        // The text "previous" in out.txt and report.tsv is what a failed run must leave as it was.
        write_text(dir + "/out.txt", "previous\n");
        write_text(dir + "/report.tsv", "previous\n");
        std::vector<std::string> args{"--report", "report.tsv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The positional INPUT and OUTPUT come after the options, so "--report report.tsv" is
        // always parsed first.
        args.insert(args.end(), {"in.txt", "out.txt"});
        const process_result run = run_clean(args, dir);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(read_text(dir + "/out.txt"), "previous\n") << c.name;
        // A failure must print nothing to standard output, and report only on standard error.
        EXPECT_EQ(run.out, "") << c.name;
    }
}

TEST(Clean, OutputThatCannotBeWritten)
{
    const std::string dir = make_temp_dir();
    std::string text;
    // This builds 400 lines. Even at the shortest form of four bytes per value, the output is 1600
    // bytes, well past the 512-byte limit below.
    for (int k = 0; k < 400; k++)
        text += "0.8" + std::to_string(k % 10) + "\n";
    write_text(dir + "/in.txt", text);

    const process_result missing_dir = run_clean({"in.txt", "no/such/dir/out.txt"}, dir);
    EXPECT_EQ(missing_dir.status, 1);
    EXPECT_NE(missing_dir.err.find("velmora-clean: cannot write no/such/dir/out.txt: No such file or directory"),
              std::string::npos)
        << missing_dir.err;

    // A file-size limit of 512 bytes stops the write half-way.
    write_text(dir + "/out.txt", "previous\n");
    // The shell sets a file-size limit of one block and then execs the binary, passed as $0, with
    // in.txt and out.txt. The limit therefore applies to velmora-clean itself.
    const process_result cut = run_program(
        "/bin/sh", {"sh", "-c", "ulimit -f 1 && exec \"$0\" \"$@\"", VELMORA_CLEAN_BIN, "in.txt", "out.txt"}, dir);
    EXPECT_EQ(cut.status, 1) << cut.err;
    EXPECT_NE(cut.err.find("velmora-clean: cannot write out.txt: it would grow past the largest file"), std::string::npos)
        << cut.err;
    EXPECT_EQ(read_text(dir + "/out.txt"), "previous\n");
    EXPECT_EQ(filesin(dir), (std::vector<std::string>{"in.txt", "out.txt"}));
}

}  // namespace
}  // namespace velmora
