// Where velmora-clean's results go: whatever stands at OUTPUT and --report
// stays what it was, and a failed write leaves the old file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

#include "clean/cleanrun.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_clean;
using testing::run_program;
using testing::write_text;

const std::string recording = "0.8\n0.81\n0.79\n3.5\n0.8\n";
const std::string kept = "0.8\n0.81\n0.79\n0.8\n";
const std::string removed = "row\tvalue\trule\n4\t3.5\trange\n";

mode_t kindof(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// A character device like the system's full device, made in dir; empty
// where the test may not make or open one.
std::string fulldevice(const std::string& dir)
{
    const std::string path = dir + "/full";
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        return "";
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return "";
    close(fd);
    return path;
}

TEST(CleanOutput, LinksFifosAndStandardOutputStayWhatTheyWere)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/in.txt", recording);

    // A link to /proc/self/fd/1 is the command's own standard output.
    ASSERT_EQ(symlink("/proc/self/fd/1", (dir + "/stdout").c_str()), 0);
    const process_result through = run_clean({"--report", "stdout", "in.txt", "stdout"}, dir);
    EXPECT_EQ(through.status, 0) << through.err;
    EXPECT_EQ(through.out, removed + kept);
    char target[64] = {};
    ASSERT_GT(readlink((dir + "/stdout").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/proc/self/fd/1");

    // - is standard output too.
    const process_result dash = run_clean({"--report", "-", "in.txt", "-"}, dir);
    EXPECT_EQ(dash.out, removed + kept);

    // A link to a file: the file is replaced, the link stays.
    write_text(dir + "/kept.txt", "old\n");
    ASSERT_EQ(symlink("kept.txt", (dir + "/link.txt").c_str()), 0);
    EXPECT_EQ(run_clean({"in.txt", "link.txt"}, dir).status, 0);
    EXPECT_EQ(kindof(dir + "/link.txt"), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(read_text(dir + "/kept.txt"), kept);

    // A FIFO passes the text to its reader.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::future<std::string> reader = std::async(std::launch::async, [&] { return read_text(dir + "/fifo"); });
    EXPECT_EQ(run_clean({"--report", "fifo", "in.txt", "out.txt"}, dir).status, 0);
    EXPECT_EQ(reader.get(), removed);
    EXPECT_EQ(kindof(dir + "/fifo"), static_cast<mode_t>(S_IFIFO));
}

TEST(CleanOutput, AFullDeviceOrDiskIsAnErrorAndTheOldFileStays)
{
    const std::string dir = make_temp_dir();
    std::string big;
    for (int i = 0; i < 3000; i++)
        big += (i % 2 == 0) ? "0.8125\n" : "0.796875\n";
    write_text(dir + "/in.txt", big);

    if (const std::string full = fulldevice(dir); !full.empty()) {
        const process_result run = run_clean({"in.txt", full}, dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write " + full + ": No space left on device"), std::string::npos) << run.err;
        EXPECT_EQ(kindof(full), static_cast<mode_t>(S_IFCHR));
        unlink(full.c_str());
    }

    // A file size limit (ulimit -f) stands for a full disk: the write fails
    // part-way, with neither the signal that would end the command there
    // nor a temporary file left; OUTPUT and the report alike.
    std::string removals;  // half of it outside the range: a long report
    for (int i = 0; i < 3000; i++)
        removals += (i % 2 == 0) ? "0.8125\n" : "2.5\n";
    write_text(dir + "/removals.txt", removals);
    const struct {
        std::vector<std::string> args;
        std::string target;
    } limited_cases[] = {
        {{"in.txt", "out.txt"}, "out.txt"},
        {{"--report", "report.tsv", "removals.txt", "out.txt"}, "report.tsv"},
    };
    for (const auto& c : limited_cases) {
        write_text(dir + "/out.txt", "old\n");
        write_text(dir + "/report.tsv", "old\n");
        std::vector<std::string> args{"velmora-clean"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const process_result limited = testing::run_program_limited(VELMORA_CLEAN_BIN, args, dir, 4096);
        EXPECT_EQ(limited.status, 1) << c.target;
        EXPECT_NE(limited.err.find("velmora-clean: cannot write " + c.target +
                                   ": it would grow past the largest file this process may write (see ulimit -f). "
                                   "Nothing was changed there."),
                  std::string::npos)
            << limited.err;
        EXPECT_EQ(read_text(dir + "/out.txt"), "old\n");
        EXPECT_EQ(read_text(dir + "/report.tsv"), "old\n");
        EXPECT_EQ(testing::run_program("/bin/sh", {"sh", "-c", "ls -A"}, dir).out,
                  "in.txt\nout.txt\nremovals.txt\nreport.tsv\n");
    }
}

TEST(HelpText, ThatCannotBeWrittenEndsWithStatusOne)
{
    const std::string dir = make_temp_dir();
    const std::string full = fulldevice(dir);
    if (full.empty())
        GTEST_SKIP() << "no character device can be made here";
    for (const char* program : {VELMORA_CLEAN_BIN, VELMORA_SCAN_BIN}) {
        const process_result run =
            run_program("/bin/sh", {"sh", "-c", std::string("'") + program + "' --help > full"}, dir);
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_NE(run.err.find("cannot write the help text to standard output: No space left on device"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace velmora
