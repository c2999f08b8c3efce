// velmora-scan's settings column: how the table was made, the same text on
// every row, in a table that the usual readers of tab-separated files take
// without arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scan/scanrun.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::runscan;
using testing::tablefields;
using testing::text_lines;
using testing::write_text;

// Makes a fresh temporary directory holding one copy of the example excerpt under each given name,
// so a scan run with that directory as its working directory can name the files by relative path;
// an empty list gives an empty directory.
std::string exampledir(const std::vector<std::string>& names)
{
    const std::string dir = make_temp_dir();
    // Every name gets the same content, and a name with a space, quotes or '#' is written as
    // given, which TableReadsIntoPandasAndR relies on.
    for (const std::string& name : names)
        write_text(dir + "/" + name, read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt"));
    return dir;
}

// The first token of every settings text, joined at compile time from VELMORA_PROJECT_VERSION; the
// cases below append the rest of their expected text to it.
const std::string version = "velmora=" VELMORA_PROJECT_VERSION;

// One run: the options placed before the shared scales and files, and the exact settings text
// every row of that run's table must end with.
struct settings_case {
    std::vector<std::string> options;
    std::string settings;
};

// Every option that changes the numbers is there, in its effective value;
// options that only share out the work are not.
TEST(ScanSettings, SayHowTheTableWasMade)
{
    // Only a.txt exists; absent.txt is added to every run so the table also has error rows, which
    // must carry the same settings text as the good rows.
    const std::string dir = exampledir({"a.txt"});
    // The second case shows that -j, --shard, --dis and explicitly given defaults leave the text
    // unchanged. The third and fourth show effective values: -1 prints interp=linear, and -3
    // prints interp=spline with t=0.01 and m=2, not the 0.001 and 7 that were asked for. In the
    // --column case, space, quote, '=' and tab come out percent-encoded, so the settings field
    // holds no tab that would split it.
    const std::vector<settings_case> cases{
        {{}, testing::default_settings},
        {{"-j", "1", "--shard", "1/1", "--dis", "densities", "-0", "-d", "2", "-t", "0.25"}, testing::default_settings},
        {{"-1", "-t", "0.5", "-d", "1", "-m", "2", "-n", "51", "-q", "0.5"},
         version + " format=auto unit=auto t=0.5 interp=linear d=1 m=2 n=51 q=0.5 clean=off surrogates=0"},
        {{"-3", "-d", "0", "-t", "0.001", "-m", "7", "--clean", "--unit", "s"},
         version + " format=auto unit=s t=0.01 interp=spline d=0 m=2 n=100 q=0.25 clean=on offset_factor=3 min=0.3 "
                   "max=2 neighbours=5 threshold=0.3 surrogates=0"},
        {{"--window", "10min", "--window-step", "5min", "--start-time", "08:00"},
         version + " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off window=600 step=300 "
                   "start_time=08:00:00 surrogates=0"},
        {{"--window", "1h"},
         version + " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off window=3600 step=3600 "
                   "start_time=record surrogates=0"},
        {{"--period", "22:00-06:00", "--start-time", "23:30:15"},
         version + " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off "
                   "period=22:00:00-06:00:00 start_time=23:30:15 surrogates=0"},
        {{"--surrogates", "2", "--surrogate-kind", "shuffle", "--seed", "18446744073709551615"},
         version + " format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100 q=0.25 clean=off surrogates=2 "
                   "kind=shuffle seed=18446744073709551615"},
        {{"--format", "delimited", "--unit", "ms", "--column", "R 'R'=\"%\"\t"},
         version + " format=delimited unit=ms column=R%20%27R%27%3D%22%25%22%09 t=0.25 interp=step d=2 m=1 n=100 "
                   "q=0.25 clean=off surrogates=0"},
        {{"--format", "wfdb", "--normal", "NV", "--frequency", "250.5"},
         version + " format=wfdb unit=auto normal=NV frequency=250.5 t=0.25 interp=step d=2 m=1 n=100 q=0.25 "
                   "clean=off surrogates=0"},
    };
    // The help text must explain the settings column in these words.
    EXPECT_NE(runscan({"--help"}).out.find("settings says how the table was made, the same on every row"),
              std::string::npos);
    for (const settings_case& c : cases) {
        std::vector<std::string> args = c.options;
        // Two files at two scales give four rows after the header, hence the check for at least
        // five lines.
        args.insert(args.end(), {"--scales", "25,100", "a.txt", "absent.txt"});
        const process_result run = runscan(args, dir);
        const std::string what = ::testing::PrintToString(c.options);
        // Status 2 is the usage-error status, so each case's options must be accepted; status 1,
        // caused by absent.txt, is allowed.
        ASSERT_NE(run.status, 2) << what << ": " << run.err;
        const std::vector<std::string> lines = text_lines(run.out);
        ASSERT_GE(lines.size(), 5u) << what;
        // The settings column must come last in the header.
        EXPECT_EQ(tablefields(lines[0]).back(), "settings") << what;
        for (std::size_t i = 1; i < lines.size(); i++) {
            const std::vector<std::string> fields = tablefields(lines[i]);
            // Each row must have as many tab-separated fields as the header, so a stray tab inside
            // any field, settings included, fails here.
            EXPECT_EQ(fields.size(), tablefields(lines[0]).size()) << what << ": " << lines[i];
            // The message names the line as counted from 1, header included.
            EXPECT_EQ(fields.back(), c.settings) << what << ": line " << i + 1;
        }
    }
}

// True when the path exists and this process may execute it, as access() reports with X_OK.
bool runnable(const char* path)
{
    return access(path, X_OK) == 0;
}

// pandas.read_csv(path, sep='\t') and R's read.delim(path) read the table as
// written: every row and column, the settings one text, a file name with a
// space, a quote and a '#' as it is, error rows with their message.
TEST(ScanSettings, TableReadsIntoPandasAndR)
{
    // A file name with a space, quotes and '#': characters that a tab-separated reader could take
    // as quoting or as a comment.
    const std::string dir = exampledir({"night 'one' #1.txt"});
    const process_result run = runscan({"--window", "10min", "--surrogates", "2", "--scales", "25,100", "-j", "1",
                                        "night 'one' #1.txt", "absent.txt"},
                                       dir);
    // Status 1: the night file succeeds and absent.txt fails.
    ASSERT_EQ(run.status, 1) << run.err;
    // The table goes into dir so that both readers, run with dir as their working directory, open
    // it as table.tsv.
    write_text(dir + "/table.tsv", run.out);
    const std::vector<std::string> lines = text_lines(run.out);
    const std::vector<std::string> header = tablefields(lines[0]);
    // The last row comes from absent.txt; its status and message are what both readers must return
    // at the end of their output.
    const std::vector<std::string> last = tablefields(lines.back());
    // Rows, columns, distinct settings, the first row's file and settings,
    // the last row's status and message.
    const std::string expected = std::to_string(lines.size() - 1) + "\n" + std::to_string(header.size()) + "\n1\n" +
                                 "night 'one' #1.txt\n" + tablefields(lines[1]).back() + "\nerror\n" +
                                 "File absent.txt not found!\n";

    // Both readers use fixed paths; when one is missing the test fails instead of skipping.
    const char* python = "/usr/bin/python3";
    if (runnable(python)) {
        // The script prints seven values, one per line, in the order of expected; pandas counts
        // rows from 0, so index 0 is the first data row.
        const process_result read = run_program(
            python,
            {"python3", "-c",
             "import sys, pandas\n"
             "t = pandas.read_csv(sys.argv[1], sep='\\t')\n"
             "print(t.shape[0], t.shape[1], t['settings'].nunique(), t['file'][0], t['settings'][0],\n"
             "      t['status'].iloc[-1], t['message'].iloc[-1], sep='\\n')\n",
             "table.tsv"},
            dir);
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, expected) << read.err;
    } else {
        ADD_FAILURE() << python << " is missing: install python3-pandas";
    }
    const char* rscript = "/usr/bin/Rscript";
    if (runnable(rscript)) {
        // R counts from 1, so t$file[1] is the first data row and nrow(t) the last.
        const process_result read = run_program(
            rscript,
            {"Rscript", "-e",
             "t <- read.delim(commandArgs(TRUE)[1])\n"
             "cat(nrow(t), ncol(t), length(unique(t$settings)), t$file[1], t$settings[1], t$status[nrow(t)],\n"
             "    t$message[nrow(t)], sep = '\\n')\n",
             "table.tsv"},
            dir);
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, expected) << read.err;
    } else {
        ADD_FAILURE() << rscript << " is missing: install r-base";
    }
}

}  // namespace
}  // namespace velmora
