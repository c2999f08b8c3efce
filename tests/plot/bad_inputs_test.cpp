/*
 * Runs the plot program on inputs it must refuse and checks how it refuses: status 1, a given
 * message on standard error, and an unchanged directory. Each case gets a fresh temporary
 * directory. The test writes the input there, lists the entries, runs the program with the input,
 * the options and -o OUT, then compares the entries again. Further tests check three more things:
 * a figure already in place survives a failed run, a missing gnuplot is reported by package name,
 * and --help lists the options.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "plot/plot_run.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::directory_entries;
using testing::example_densities;
using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_plot;
using testing::write_text;

// Tables are built by appending rows to this header; the header alone makes the empty-table case.
const std::string header = "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage\n";

// A complete ok row; two copies of it make the duplicate recording-and-scale case.
const std::string ok_row = "data/nsr001_rr_secs.txt\t10\t40\t100\t300\t0.02\t0.4\tok\t\n";
// An error row with its numbers left empty; a table of only these has no ok row to draw.
const std::string error_row = "data/nsr001_rr_secs.txt\t10\t40\t\t\t\t\terror\ttoo short\n";
// Three numbers per line with densities above zero: a density input valid in itself, used where
// the case fails on something else.
const std::string density = "-1\t0.1\t0.1\n0\t0.4\t0.4\n1\t0.1\t0.1\n";

struct bad_case {
    const char* what;
    std::optional<std::string> input_text;  // nothing: no input file
    // The name the input is written under and the first argument of the run.
    const char* input_name;
    // Extra arguments, placed between the input name and -o.
    std::vector<std::string> options;
    const char* out;      // "taken.svg" is made a folder first
    const char* message;  // part of the message on standard error
};

// Each fails with status 1 and a message, and leaves no file behind: neither
// OUT nor a temporary one.
TEST(BadInput, ClearMessageStatusOneAndNoOutput)
{
    const std::vector<bad_case> cases = {
        {"a recording instead of a density file", "0.81\n0.79\n0.80\n", "rr.txt", {}, "f.svg",
         "rr.txt is neither a density file"},
        {"a density file that breaks off", "-1\t0.1\t0.2\n0\t0.3\t0.3\n1\t0.1\n", "a.dis", {}, "f.svg",
         "a.dis, line 3: expected three numbers"},
        {"a density file with nothing above zero", "-1\t0\t0\n0\t0\t0\n", "a.dis", {}, "f.svg",
         "a.dis holds no density above zero"},
        {"an empty table", header, "scan.tsv", {}, "f.svg", "scan.tsv is an empty velmora-scan table"},
        {"an empty file", "", "scan.tsv", {}, "f.svg", "scan.tsv is empty"},
        {"a table with another header", "file\tscale\tlambda\nrr.txt\t10\t0.4\n", "scan.tsv", {}, "f.svg",
         "its first line is not the header"},
        {"a table row without lambda", header + "data/nsr001_rr_secs.txt\t10\t40\t100\t300\t0.02\t\tok\t\n",
         "scan.tsv", {}, "f.svg", "scan.tsv, line 2: lambda must be a number on an ok row"},
        {"a table row with another status", header + "data/nsr001_rr_secs.txt\t10\t40\t100\t300\t0.02\t0.4\tfine\t\n",
         "scan.tsv", {}, "f.svg", "scan.tsv, line 2: status must be ok or error"},
        {"a table with only error rows", header + error_row + error_row, "scan.tsv", {}, "f.svg",
         "no row of the table has status ok"},
        {"a recording twice in the tables", header + ok_row + ok_row, "scan.tsv", {}, "f.svg",
         "data/nsr001_rr_secs.txt has two rows at scale 10"},
        {"an unknown extension", density, "a.dis", {}, "f.jpg", "must end in .svg, .png or .pdf"},
        {"a script named like a figure", density, "a.dis", {"--script"}, "f.svg", "FIGURE.gp"},
        {"a missing input", std::nullopt, "absent.dis", {}, "f.svg", "cannot read absent.dis: No such file"},
        {"an output folder that does not exist", density, "a.dis", {}, "no/such/folder/f.svg",
         "cannot write no/such/folder/f.svg"},
        {"an output that is a folder", density, "a.dis", {}, "taken.svg", "cannot write taken.svg"},
        {"a group expression that does not parse", header + ok_row, "scan.tsv", {"--group", "(nsr"}, "f.svg",
         "is not a valid regular expression"},
        {"a group expression that matches nothing", header + ok_row, "scan.tsv", {"--group", "xyz"}, "f.svg",
         "matches none of the files"},
        {"densities with --group", density, "a.dis", {"--group", "nsr"}, "f.svg",
         "--group applies to velmora-scan tables"},
        {"a size out of range", density, "a.dis", {"--size", "20x20"}, "f.png", "--size"},
        {"an unknown option", density, "a.dis", {"--colour"}, "f.svg", "unknown option --colour"},
    };

    for (const bad_case& c : cases) {
        // Labels every failure below with the case's description, since all cases run in one test.
        SCOPED_TRACE(c.what);
        // A fresh directory per case, so one case's leftovers cannot affect the next.
        const std::string dir = make_temp_dir();
        if (c.input_text)
            write_text(dir + "/" + c.input_name, *c.input_text);
        // Making taken.svg a directory means the output path exists but cannot be written as a
        // file. This happens before the listing, so the directory counts as already there.
        if (std::string(c.out) == "taken.svg") {
            ASSERT_EQ(mkdir((dir + "/taken.svg").c_str(), 0755), 0);
        }
        // Listed after setup, so any entry the run adds or removes, a temporary file included,
        // fails the last check.
        const std::vector<std::string> before = directory_entries(dir);

        std::vector<std::string> args{c.input_name};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", c.out});
        const process_result run = run_plot(args, dir);

        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refused run must print nothing containing "wrote".
        EXPECT_EQ(run.err.find("wrote"), std::string::npos) << run.err;
        EXPECT_EQ(directory_entries(dir), before) << "a file was left behind";
    }
}

// A figure that fails to come out leaves the one already there untouched.
TEST(BadInput, KeepsAGoodFigureInPlace)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/figure.svg", "<svg>the figure of last week</svg>");
    // A table of only the header is refused, so the run fails while figure.svg is already there.
    write_text(dir + "/scan.tsv", header);
    const process_result run = run_plot({"scan.tsv", "-o", "figure.svg"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(read_text(dir + "/figure.svg"), "<svg>the figure of last week</svg>");
    // Exactly the two files remain, so nothing was left beside the kept figure.
    EXPECT_EQ(directory_entries(dir), (std::vector<std::string>{"figure.svg", "scan.tsv"}));
}

TEST(BadInput, WithoutGnuplotNamesThePackage)
{
    const std::string dir = make_temp_dir();
    // A valid density input at scale 25, so the run reaches the point of needing gnuplot.
    const std::vector<std::string> dis = example_densities(dir, {"25"});
    const std::vector<std::string> before = directory_entries(dir);

    // PATH is saved and restored around the run so later tests still find gnuplot; an unset PATH
    // comes back as empty.
    const std::string saved = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // A directory that was never created, so no program can be found on PATH.
    setenv("PATH", (dir + "/no-programs-here").c_str(), 1);
    const process_result run = run_plot({dis[0], "-o", "figure.png"}, dir);
    setenv("PATH", saved.c_str(), 1);

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("gnuplot-nox"), std::string::npos) << run.err;
    EXPECT_EQ(directory_entries(dir), before);
}

TEST(Help, DescribesTheOptions)
{
    const process_result run = run_plot({"--help"});
    EXPECT_EQ(run.status, 0);
    // Each option's usage text must appear on standard output, not standard error.
    for (const char* option : {"-o, --output OUT", "--table FILE", "--group REGEX", "--size WxH", "--shift", "--script"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_NE(run.out.find("gnuplot-nox"), std::string::npos);
}

}  // namespace
}  // namespace velmora
